// A project font named only by its family is rendered when packed, byte for byte as the
// runner renders the font a script adds with the same settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/cstream.h"
#include "graphics/glyph_sheet.h"
#include "project/project.h"
#include "resources/font.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const CFont& font) {
  CStream s;
  font.Write(s);
  return s.TakeBytes();
}

TEST(RenderedFonts, APackedFontIsTheFontAScriptAdds) {
  const fs::path dir = fs::temp_directory_path() / ("qv_rendered_fonts_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "rooms");
  fs::create_directories(dir / "fonts");
  std::ofstream(dir / "rooms" / "r.toml") << "";
  std::ofstream(dir / "fonts" / "title.toml")
      << "family = \"Times New Roman\"\nsize = 14\nbold = true\nfirst = 32\nlast = 200\n";
  std::ofstream(dir / "fonts" / "plain.toml") << "family = \"Arial\"\n";
  const Project project = LoadProject(dir.string());
  fs::remove_all(dir);

  const CFont* title = project.data.fonts.Get(project.data.fonts.Find("title"));
  ASSERT_NE(title, nullptr);
  ASSERT_FALSE(title->image.empty());
  EXPECT_EQ(Bytes(*title), Bytes(*MakeSystemFont("Times New Roman", 14, true, false, 32, 200)));
  // Left out, size and range are those of a stored font: 12, 32 to 128.
  const CFont* plain = project.data.fonts.Get(project.data.fonts.Find("plain"));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(Bytes(*plain), Bytes(*MakeSystemFont("Arial", 12, false, false, 32, 128)));
}

}  // namespace
}  // namespace qv
