// Small documents read, laid out and drawn with the installed fonts, each compared with
// its golden image in goldens/. A missing or differing picture is written to
// BUILD/test-failures/ (copy it over the golden after checking it by eye).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dialogs/rich_text.h"
#include "dialogs/rich_text_layout.h"
#include "graphics/image_files/image_loader.h"
#include "graphics/image_files/png_writer.h"
#include "raster_kit_frame.h"

namespace qv {
namespace {

// One golden case: the name used in the png file name, the bytes of the document, and the width it
// is laid out in.
struct GoldenDocument {
  const char* name;
  const char* bytes;
  float width;  // 0: lines break only where the text breaks them
};

// Every rich document shares this font table, which maps f0 to f2 onto three families. Its colour
// table follows an empty first entry with colours 1 to 3.
#define QV_FONTS "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}{\\f2\\fmodern Courier New;}}"
#define QV_COLOURS "{\\colortbl ;\\red200\\green0\\blue0;\\red0\\green128\\blue0;\\red0\\green0\\blue255;}"

// Each document covers one part of reading and drawing: faces and sizes, styles and \plain,
// colours including the unlisted index 9, alignment in a 200-pixel width, tabs and breaks,
// escapes, skipped groups, and text with no rich markup.
const GoldenDocument kDocuments[] = {
    {"families_and_sizes",
     "{\\rtf1\\ansi" QV_FONTS "\\f0\\fs16 Arial 8\\par\\f1\\fs24 Times 12\\par\\f2\\fs36 Courier 18\\par"
     "\\f0\\fs24 mixed \\f1 faces \\f2 in \\fs16 one\\par}",
     0},
    {"styles",
     "{\\rtf1\\ansi" QV_FONTS "\\f1\\fs24 plain \\b bold\\b0  \\i italic\\i0  \\ul under\\ulnone  \\b\\i both\\par"
     "\\f0\\b Arial bold \\plain reset\\par}",
     0},
    {"colour_table",
     "{\\rtf1\\ansi" QV_FONTS QV_COLOURS "\\f0\\fs28 \\cf1 red \\cf2 green \\cf3 blue \\cf0 default \\cf9 unknown\\par"
     "{\\cf3\\ul blue underlined}\\par}",
     0},
    {"alignment",
     "{\\rtf1\\ansi" QV_FONTS "\\f1\\fs22\\ql left\\par\\qc centre\\par\\qr right\\par"
     "\\qj justified lines stay on the left when they wrap in a narrow width\\par"
     "\\pard wrapped words of a long paragraph that goes over several lines\\par}",
     200},
    {"tabs_and_breaks",
     "{\\rtf1\\ansi" QV_FONTS "\\f2\\fs20 a\\tab b\\tab c\\line next line\\par\\par "
     "long text here\\tab x\\par}",
     0},
    {"escapes",
     "{\\rtf1\\ansi" QV_FONTS "\\f0\\fs26 caf\\'e9 \\'80 5 \\'93quoted\\'94 \\{braces\\} back\\\\slash\\par"
     "\\emdash\\bullet\\u233?\\'fc\\par}",
     0},
    {"unknown_groups_skipped",
     "{\\rtf1\\ansi" QV_FONTS "{\\*\\generator Writer;}{\\info{\\title Hidden}}\\viewkind4\\uc1\\pard"
     "\\f1\\fs24\\madeupword12 shown{\\*\\custom hidden}{\\pict 0102}\\par}",
     0},
    {"plain_text", "Plain text, not rich\r\nsecond line\r\n\r\nafter an empty line", 0},
};

#undef QV_FONTS
#undef QV_COLOURS

// The text is measured in a 1x1 frame to lay it out, then drawn into a white frame. That frame is
// 320 pixels wide when the document sets no width, and as tall as the layout rounded up, but at
// least 1.
TBitmap32 Render(const GoldenDocument& document) {
  RichFormat base;
  base.family = "Arial";
  const RichDocument read = ReadRichText(document.bytes, base);
  test::RasterKitFrame measure(1, 1, 0xFFFFFF);
  const RichLayout layout = LayOutRichText(read, document.width, measure);
  const int32_t width = document.width > 0 ? int32_t(document.width) : 320;
  const int32_t height = std::max(1, int32_t(std::ceil(layout.height)));
  test::RasterKitFrame frame(width, height, 0xFFFFFF);
  DrawRichLayout(frame, layout, {0, 0, float(width), float(height)}, 0);
  return frame.image;
}

// The first pixel with a channel more than `tolerance` apart, as "x,y"; empty when none.
std::string FirstDifference(const TBitmap32& a, const TBitmap32& b, int tolerance) {
  // When the sizes differ, the second image's size is reported; as called, that is the picture
  // just drawn.
  if (a.width != b.width || a.height != b.height)
    return "size " + std::to_string(b.width) + "x" + std::to_string(b.height);
  // The low three bytes of each pixel are compared one by one; the top byte is not compared.
  for (int32_t y = 0; y < a.height; ++y)
    for (int32_t x = 0; x < a.width; ++x)
      for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int(a.At(x, y) >> shift & 0xFF) - int(b.At(x, y) >> shift & 0xFF)) > tolerance)
          return std::to_string(x) + "," + std::to_string(y);
  return "";
}

TEST(RichTextGolden, DocumentsDrawAsTheirGoldenImages) {
  // QV_SOURCE_DIR and QV_BINARY_DIR are used as macros here, so the build has to define them.
  const std::string goldens = std::string(QV_SOURCE_DIR) + "/tests/unit/dialogs/goldens/";
  const std::string failures = std::string(QV_BINARY_DIR) + "/test-failures/";
  for (const GoldenDocument& document : kDocuments) {
    const TBitmap32 actual = Render(document);
    const std::string file = std::string("rich_text_") + document.name + ".png";
    const std::optional<TBitmap32> golden = LoadImageFile(goldens + file);
    // A missing golden counts as a difference. Otherwise channels may differ by up to 2 before a
    // pixel counts as different.
    const std::string difference = golden ? FirstDifference(*golden, actual, 2) : "no golden image";
    if (difference.empty()) continue;
    // Only mismatching pictures are saved. The loop goes on after each failure, so every document
    // is checked in one run.
    std::filesystem::create_directories(failures);
    SavePngFile(actual, failures + file);
    ADD_FAILURE() << document.name << ": " << difference << "; the picture drawn is " << failures << file;
  }
}

}  // namespace
}  // namespace qv
