// Fonts of a project: fonts/NAME.toml with the glyph table, and the glyphs' coverage
// picture fonts/NAME.png (grey levels), as a game stores them rendered in advance; or
// fonts/NAME.toml alone, naming the family, size, style and range to render.
#include <cmath>
#include <filesystem>

#include "graphics/glyph_sheet.h"
#include "project/pack_error.h"
#include "project/png_files.h"
#include "project/project.h"
#include "project/toml_table.h"
#include "resources/font.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

bool IsWholeNumber(double v) { return v == std::trunc(v) && v >= -2147483648.0 && v <= 2147483647.0; }

// One glyph row [character, x, y, width, height, shift, offset]; false after adding an
// error when the row is not one.
bool LoadGlyph(Project& project, const TomlTable& t, const std::vector<double>& row, CFont& font) {
  const int line = t.Line("glyphs");
  if (row.size() != 7) {
    project.Error(t.File(), line, "'glyphs': a glyph is [character, x, y, width, height, shift, offset]");
    return false;
  }
  for (double v : row) {
    if (IsWholeNumber(v)) continue;
    project.Error(t.File(), line, "'glyphs': expected whole numbers");
    return false;
  }
  const int32_t c = int32_t(row[0]);
  if (c < 0 || c > 255) {
    project.Error(t.File(), line, "'glyphs': characters are 0 to 255");
    return false;
  }
  const size_t i = size_t(c);
  font.glyph_x[i] = int32_t(row[1]);
  font.glyph_y[i] = int32_t(row[2]);
  font.glyph_width[i] = int32_t(row[3]);
  font.glyph_height[i] = int32_t(row[4]);
  font.glyph_shift[i] = int32_t(row[5]);
  font.glyph_offset[i] = int32_t(row[6]);
  return true;
}

// A font named only by its family is rendered from the installed face, as font_add
// renders one.
void RenderFont(Project& project, const TomlTable& t, CFont& font) {
  if (font.font_name.empty()) {
    project.Error(t.File(), 0, "a font without a glyph picture needs 'family' to be rendered from");
    return;
  }
  if (font.size <= 0) {
    project.Error(t.File(), t.Line("size"), "'size': a point size above 0");
    return;
  }
  if (font.first_character < 0 || font.last_character > 255) return;  // reported with the range
  if (!BuildGlyphSheet(font))
    project.Error(t.File(), t.Line("size"),
                  "cannot render '" + t.String("family") + "' at size " + std::to_string(font.size));
}

std::unique_ptr<CFont> LoadFont(Project& project, const ResourceFile& file) {
  TomlTable t = TomlTable::ParseFile(file.path);
  t.CheckKeys({"family", "size", "bold", "italic", "first", "last", "glyphs", "image_width", "image_height"},
              project.errors);
  auto font = std::make_unique<CFont>();
  font->font_name = t.String("family");
  font->size = t.Int32("size", font->size);
  font->bold = t.Bool("bold", false);
  font->italic = t.Bool("italic", false);
  font->first_character = t.Int32("first", font->first_character);
  font->last_character = t.Int32("last", font->last_character);
  for (const char* key : {"first", "last"}) {
    const int32_t c = t.Int32(key, 0);
    if (c < 0 || c > 255) project.Error(t.File(), t.Line(key), "'" + std::string(key) + "': characters are 0 to 255");
  }
  fs::path picture = fs::path(file.path).replace_extension(".png");
  if (!fs::exists(picture) && !t.Has("glyphs") && !t.Has("image_width") && !t.Has("image_height")) {
    RenderFont(project, t, *font);
    return font;
  }
  bool glyphs_read = true;
  for (const std::vector<double>& row : t.RealRows("glyphs")) glyphs_read = LoadGlyph(project, t, row, *font) && glyphs_read;
  if (fs::exists(picture)) {
    GrayPicture coverage = LoadGrayPng(picture.string());
    font->image_width = coverage.width;
    font->image_height = coverage.height;
    font->image = std::move(coverage.gray);
  } else {
    font->image_width = t.Int32("image_width", 0);
    font->image_height = t.Int32("image_height", 0);
    if (font->image_width < 0 || font->image_height < 0 || (font->image_width > 0 && font->image_height > 0)) {
      project.Error(t.File(), t.Line("image_width"),
                    "'image_width': a font without a picture has an image width or height of 0");
      return font;
    }
  }
  if (glyphs_read && !font->GlyphsInsideImage())
    project.Error(t.File(), t.Line("glyphs"), "'glyphs': every glyph lies inside the picture");
  return font;
}

}  // namespace

void LoadFonts(Project& project) {
  for (const ResourceFile& f : project.Files(Kind::kFont))
    project.data.fonts.Add(f.game_name, f.IsEmptySlot() ? nullptr : LoadFont(project, f));
}

}  // namespace qv
