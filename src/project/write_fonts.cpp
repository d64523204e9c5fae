// Fonts of a written project: the glyph table in fonts/NAME.toml and the coverage
// picture in fonts/NAME.png.
#include "project/project_writer_parts.h"
#include "resources/font.h"

namespace qv {

namespace {

// Writes fonts/STEM.toml and, when the picture has a positive size, fonts/STEM.png. Otherwise the
// TOML records the picture's width and height, which may be zero or negative.
void WriteFont(ProjectWriter& w, const CFont& f, const std::string& stem) {
  TomlWriter t;
  t.String("family", f.font_name);
  t.Int("size", f.size);
  if (f.bold) t.Bool("bold", true);
  if (f.italic) t.Bool("italic", true);
  t.Int("first", f.first_character);
  t.Int("last", f.last_character);
  if (f.image_width > 0 && f.image_height > 0) {
    w.WriteGrayPng("fonts/" + stem + ".png", f.image_width, f.image_height, f.image);
  } else {
    t.Int("image_width", f.image_width);
    t.Int("image_height", f.image_height);
  }
  t.Comment("[character, x, y, width, height, shift, offset]: where each glyph lies in the picture\n"
            "and how far the pen moves; characters not listed are all 0.");
  std::string rows = "[";
  // All 256 character codes are scanned. A row is kept only if at least one of its six measures is
  // non-zero; for example, 65 at x 8 with width 7 gives [65, 8, 0, 7, ...].
  for (size_t c = 0; c < 256; ++c) {
    std::vector<int32_t> row = {int32_t(c), f.glyph_x[c], f.glyph_y[c], f.glyph_width[c], f.glyph_height[c],
                                f.glyph_shift[c], f.glyph_offset[c]};
    if (row[1] == 0 && row[2] == 0 && row[3] == 0 && row[4] == 0 && row[5] == 0 && row[6] == 0) continue;
    rows += "\n  " + TomlInts(row) + ",";
  }
  // When no row was kept, rows is just "[", so the value becomes an empty [] instead of a bracket
  // on its own line.
  t.Value("glyphs", rows + (rows.size() > 1 ? "\n]" : "]"));
  w.WriteToml("fonts/" + stem + ".toml", t);
}

}  // namespace

void WriteFonts(ProjectWriter& w) {
  // Empty font slots give a null pointer and write nothing; every other font uses the stem chosen
  // for its index.
  for (int32_t i = 0; i < w.data.fonts.Count(); ++i)
    if (const CFont* font = w.data.fonts.Get(i)) WriteFont(w, *font, w.Stem(Kind::kFont, i));
}

}  // namespace qv
