// Fonts of a project: fonts/NAME.toml with the glyph table, and the glyphs' coverage
// picture fonts/NAME.png (grey levels), as a game stores them rendered in advance.
#include <cmath>
#include <filesystem>

#include "project/pack_error.h"
#include "project/png_files.h"
#include "project/project.h"
#include "project/toml_table.h"
#include "resources/font.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

int32_t WholeNumber(const TomlTable& t, const char* key, double v) {
  if (v != std::trunc(v) || v < -2147483648.0 || v > 2147483647.0) t.Fail(key, "expected whole numbers");
  return int32_t(v);
}

std::unique_ptr<CFont> LoadFont(const ResourceFile& file) {
  TomlTable t = TomlTable::ParseFile(file.path);
  t.CheckKeys({"family", "size", "bold", "italic", "first", "last", "glyphs", "image_width", "image_height"});
  auto font = std::make_unique<CFont>();
  font->font_name = t.String("family");
  font->size = t.Int32("size", font->size);
  font->bold = t.Bool("bold", false);
  font->italic = t.Bool("italic", false);
  font->first_character = t.Int32("first", font->first_character);
  font->last_character = t.Int32("last", font->last_character);
  if (font->first_character < 0 || font->first_character > 255) t.Fail("first", "characters are 0 to 255");
  if (font->last_character < 0 || font->last_character > 255) t.Fail("last", "characters are 0 to 255");
  for (const std::vector<double>& row : t.RealRows("glyphs")) {
    if (row.size() != 7) t.Fail("glyphs", "a glyph is [character, x, y, width, height, shift, offset]");
    const int32_t c = WholeNumber(t, "glyphs", row[0]);
    if (c < 0 || c > 255) t.Fail("glyphs", "characters are 0 to 255");
    const size_t i = size_t(c);
    font->glyph_x[i] = WholeNumber(t, "glyphs", row[1]);
    font->glyph_y[i] = WholeNumber(t, "glyphs", row[2]);
    font->glyph_width[i] = WholeNumber(t, "glyphs", row[3]);
    font->glyph_height[i] = WholeNumber(t, "glyphs", row[4]);
    font->glyph_shift[i] = WholeNumber(t, "glyphs", row[5]);
    font->glyph_offset[i] = WholeNumber(t, "glyphs", row[6]);
  }
  fs::path picture = fs::path(file.path).replace_extension(".png");
  if (fs::exists(picture)) {
    GrayPicture coverage = LoadGrayPng(picture.string());
    font->image_width = coverage.width;
    font->image_height = coverage.height;
    font->image = std::move(coverage.gray);
  } else if (t.Has("image_width") || t.Has("image_height")) {
    font->image_width = t.Int32("image_width", 0);
    font->image_height = t.Int32("image_height", 0);
    if (font->image_width < 0 || font->image_height < 0 || (font->image_width > 0 && font->image_height > 0))
      t.Fail("image_width", "a font without a picture has an image width or height of 0");
  } else {
    throw PackError(file.path, 0, "a font needs its glyph picture " + picture.filename().string() +
                                      " (fonts are not rendered from their family yet)");
  }
  if (!font->GlyphsInsideImage()) t.Fail("glyphs", "every glyph lies inside the picture");
  return font;
}

}  // namespace

void LoadFonts(Project& project) {
  for (const ResourceFile& f : project.Files(Kind::kFont))
    project.data.fonts.Add(f.game_name, f.IsEmptySlot() ? nullptr : LoadFont(f));
}

}  // namespace qv
