// Glyph sheets rendered from the installed faces (the Liberation fonts of install-deps).
#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/glyph_sheet.h"
#include "graphics/text_metrics.h"
#include "resources/font.h"

namespace qv {
namespace {

// Adds up the sheet bytes inside one glyph's rectangle, indexing the image row by row as
// y*image_width+x; a sum of 0 means the glyph has no ink.
int32_t CoverageSum(const CFont& f, uint8_t ch) {
  int32_t sum = 0;
  for (int32_t y = f.glyph_y[ch]; y < f.glyph_y[ch] + f.glyph_height[ch]; ++y)
    for (int32_t x = f.glyph_x[ch]; x < f.glyph_x[ch] + f.glyph_width[ch]; ++x)
      sum += f.image[size_t(y) * size_t(f.image_width) + size_t(x)];
  return sum;
}

TEST(GlyphSheet, ArialTwelveMeasuresAsOnTheDesktop) {
  std::unique_ptr<CFont> f = MakeSystemFont("Arial", 12, false, false, 32, 127);
  // 12 points at 96 dots per inch are 16 pixels; the metric-compatible face keeps the widths.
  EXPECT_EQ(LineHeight(*f), 18);
  EXPECT_EQ(TextLineWidth(*f, "Hello"), 38);
  // The space glyph is one column wide and holds nothing.
  EXPECT_EQ(f->glyph_width[' '], 1);  // no black box: just the spacing column
  EXPECT_EQ(CoverageSum(*f, ' '), 0);
  // W must carry more ink than twenty fully covered pixels.
  EXPECT_GT(CoverageSum(*f, 'W'), 255 * 20);
}

// For each size, the sheet must be non-empty, at least 128 wide, a power of two wide (width &
// (width-1) is 0, as in 128 & 127), and no taller than it is wide.
TEST(GlyphSheet, TheLayoutKeepsGlyphsApartInsideASheetAsWideAsHigh) {
  for (int32_t size : {6, 12, 40}) {
    std::unique_ptr<CFont> f = MakeSystemFont("Times New Roman", size, true, true, 0, 255);
    ASSERT_FALSE(f->image.empty()) << size;
    EXPECT_GE(f->image_width, 128);
    EXPECT_EQ(f->image_width & (f->image_width - 1), 0) << "a power of two";
    EXPECT_GE(f->image_width, f->image_height);
    EXPECT_TRUE(f->GlyphsInsideImage());
    for (size_t a = 0; a < 256; ++a)
      for (size_t b = a + 1; b < 256; ++b) {
        // Two glyphs count as apart when one ends at or before the column where the other starts,
        // or when they sit at different glyph_y. Rectangles may touch, but they may not share a
        // column on the same row.
        const bool apart = f->glyph_x[a] + f->glyph_width[a] < f->glyph_x[b] + 1 ||
                           f->glyph_x[b] + f->glyph_width[b] < f->glyph_x[a] + 1 || f->glyph_y[a] != f->glyph_y[b];
        ASSERT_TRUE(apart) << size << ": " << a << " and " << b;
      }
  }
}

// Building twice from the same settings must give equal fonts; setting the third argument to true
// must change the image bytes.
TEST(GlyphSheet, TheSameSettingsGiveTheSameBytes) {
  std::unique_ptr<CFont> a = MakeSystemFont("Courier New", 10, false, true, 32, 200);
  std::unique_ptr<CFont> b = MakeSystemFont("Courier New", 10, false, true, 32, 200);
  EXPECT_TRUE(*a == *b);
  std::unique_ptr<CFont> bold = MakeSystemFont("Courier New", 10, true, true, 32, 200);
  EXPECT_NE(a->image, bold->image);
}

// A size of 0 becomes 12, a character range of -40 to 999 is clamped to 0 through 255, and an
// unknown family still yields a sheet. A size of 100000 makes BuildGlyphSheet return false and
// leaves the image empty and glyph_shift at zero.
TEST(GlyphSheet, ScriptSettingsAreMendedAndHugeSizesRefused) {
  std::unique_ptr<CFont> f = MakeSystemFont("No Such Family", 0, false, false, -40, 999);
  EXPECT_EQ(f->size, 12);
  EXPECT_EQ(f->first_character, 0);
  EXPECT_EQ(f->last_character, 255);
  EXPECT_FALSE(f->image.empty());  // the default sans face stands in
  CFont huge;
  huge.font_name = "Arial";
  huge.size = 100000;
  EXPECT_FALSE(BuildGlyphSheet(huge));
  EXPECT_TRUE(huge.image.empty());
  EXPECT_EQ(huge.glyph_shift['A'], 0);
}

}  // namespace
}  // namespace qv
