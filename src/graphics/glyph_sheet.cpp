#include "graphics/glyph_sheet.h"

#include <algorithm>
#include <vector>

#include "base/text_encoding.h"
#include "platform/font_rasterizer.h"

namespace qv {

namespace {

// No texture is wider; a font that needs more is not made.
constexpr int32_t kWidestSheet = 16384;

void ClearGlyphs(CFont& font) {
  for (CFont::GlyphTable* t : {&font.glyph_x, &font.glyph_y, &font.glyph_width, &font.glyph_height,
                               &font.glyph_shift, &font.glyph_offset})
    t->fill(0);
  font.image_width = font.image_height = 0;
  font.image.clear();
}

// The sheet is widened from 128 on until it is at least as wide as its rows are high.
// Every glyph is its black box plus one column, one line high, and one pixel apart. A
// glyph wider than the sheet widens it too, so that no glyph runs past a row's end.
bool LayOut(CFont& font, const std::vector<RasterGlyph>& glyphs, int32_t h) {
  int32_t width = 64, height = 0, widest = 0;
  for (const RasterGlyph& r : glyphs) widest = std::max(widest, r.width + 1);
  do {
    width *= 2;
    if (width > kWidestSheet) return false;
    int32_t row_y = 0, pen_x = 0;
    for (int32_t ch = font.first_character; ch <= font.last_character; ++ch) {
      const RasterGlyph& r = glyphs[size_t(ch - font.first_character)];
      const size_t c = size_t(ch);
      font.glyph_width[c] = r.width + 1;
      font.glyph_height[c] = h;
      font.glyph_shift[c] = r.advance;
      font.glyph_offset[c] = r.left;
      if (pen_x >= 1 && pen_x + font.glyph_width[c] >= width) {
        row_y += h + 1;
        pen_x = 0;
      }
      font.glyph_x[c] = pen_x;
      font.glyph_y[c] = row_y;
      pen_x += font.glyph_width[c] + 1;
    }
    height = row_y + h + 1;
  } while (width < height || width < widest);
  font.image_width = width;
  font.image_height = height;
  return true;
}

// Each glyph's coverage goes to its box with the baseline `ascent` rows below the box's
// top; what falls outside the box is cut off.
void Paint(CFont& font, const std::vector<RasterGlyph>& glyphs, int32_t ascent) {
  font.image.assign(size_t(font.image_width) * size_t(font.image_height), 0);
  for (int32_t ch = font.first_character; ch <= font.last_character; ++ch) {
    const RasterGlyph& r = glyphs[size_t(ch - font.first_character)];
    const size_t c = size_t(ch);
    const int32_t box_top = font.glyph_y[c], box_bottom = box_top + font.glyph_height[c];
    const int32_t top = box_top + ascent - r.top;
    for (int32_t row = 0; row < r.height; ++row) {
      const int32_t y = top + row;
      if (y < box_top || y >= box_bottom) continue;
      const uint8_t* from = &r.coverage[size_t(row) * size_t(r.width)];
      std::copy(from, from + r.width, &font.image[size_t(y) * size_t(font.image_width) + size_t(font.glyph_x[c])]);
    }
  }
}

}  // namespace

bool BuildGlyphSheet(CFont& font) {
  ClearGlyphs(font);
  if (font.first_character < 0 || font.last_character > 255) return false;
  std::unique_ptr<FontRasterizer> face =
      OpenSystemFont(Windows1252ToUtf8(font.font_name), font.size, font.bold, font.italic);
  if (!face) return false;
  std::vector<RasterGlyph> glyphs;
  for (int32_t ch = font.first_character; ch <= font.last_character; ++ch)
    face->Render(uint8_t(ch), glyphs.emplace_back());
  if (!LayOut(font, glyphs, face->LineHeight())) {
    ClearGlyphs(font);
    return false;
  }
  Paint(font, glyphs, face->Ascent());
  return true;
}

std::unique_ptr<CFont> MakeSystemFont(const std::string& family, int32_t size, bool bold, bool italic,
                                      int32_t first, int32_t last) {
  auto font = std::make_unique<CFont>();
  font->font_name = family;
  font->size = size > 0 ? size : 12;
  font->bold = bold;
  font->italic = italic;
  font->first_character = std::clamp(first, 0, 255);
  font->last_character = std::clamp(last, 0, 255);
  BuildGlyphSheet(*font);
  return font;
}

}  // namespace qv
