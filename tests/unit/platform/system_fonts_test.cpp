/*
 * Checks FindSystemFont. Common Windows family names, asked for with a bold and italic choice,
 * resolve to a face file of that style with neither the embolden nor the slant flag set. A family
 * with no match, even an empty one, still gives some face.
 */
#include "platform/system_fonts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {
namespace {

// Compares by file name only, so the test passes wherever the fonts are installed.
std::string FileName(const SystemFontFace& f) { return std::filesystem::path(f.path).filename().string(); }

// The families games name most find their metric-compatible faces (installed with the
// project's dependencies), in the style asked for.
TEST(SystemFonts, WindowsFamiliesFindMetricCompatibleFaces) {
  struct Case {
    const char* family;
    bool bold, italic;
    const char* file;
  } cases[] = {
      {"Arial", false, false, "LiberationSans-Regular.ttf"},
      {"Arial", true, false, "LiberationSans-Bold.ttf"},
      {"Arial", false, true, "LiberationSans-Italic.ttf"},
      {"Times New Roman", true, true, "LiberationSerif-BoldItalic.ttf"},
      {"Courier New", false, false, "LiberationMono-Regular.ttf"},
  };
  for (const Case& c : cases) {
    SystemFontFace face = FindSystemFont(c.family, c.bold, c.italic);
    EXPECT_EQ(FileName(face), c.file) << c.family;
    EXPECT_FALSE(face.embolden) << c.family;
    EXPECT_FALSE(face.slant) << c.family;
  }
}

TEST(SystemFonts, UnknownAndEmptyFamiliesGiveAFace) {
  // A fallback is expected: the path is never empty, whatever the family.
  for (const char* family : {"No Such Family 123", ""}) EXPECT_FALSE(FindSystemFont(family, false, false).path.empty());
}

}  // namespace
}  // namespace qv
