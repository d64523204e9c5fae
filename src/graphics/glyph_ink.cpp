/*
 * For each character in the font's range, clipped to 0..255, finds the smallest box of non-zero
 * coverage inside its glyph box on the sheet. It reads only texels that lie in both the box and
 * the sheet, then grows the box by one pixel, clipped to the glyph box. Characters with no
 * coverage keep the zero box.
 */
#include "graphics/glyph_ink.h"

#include <algorithm>

#include "resources/font.h"

namespace qv {

GlyphInk MeasureInk(const CFont& font) {
  GlyphInk ink{};
  const int32_t first = std::max(font.first_character, 0), last = std::min(font.last_character, 255);
  for (int32_t ch = first; ch <= last; ++ch) {
    const size_t c = size_t(ch);
    const int32_t x0 = font.glyph_x[c], y0 = font.glyph_y[c], w = font.glyph_width[c], h = font.glyph_height[c];
    InkBox box{w, h, 0, 0};
    for (int32_t y = std::max(y0, 0); y < std::min(y0 + h, font.image_height); ++y)
      for (int32_t x = std::max(x0, 0); x < std::min(x0 + w, font.image_width); ++x)
        if (font.image[size_t(y) * size_t(font.image_width) + size_t(x)] != 0) {
          box.left = std::min(box.left, x - x0);
          box.top = std::min(box.top, y - y0);
          box.right = std::max(box.right, x - x0 + 1);
          box.bottom = std::max(box.bottom, y - y0 + 1);
        }
    if (box.left >= box.right) continue;
    // For example, coverage in columns 3 to 5 of a box 10 wide gives left 3 and right 6, which
    // widen to 2 and 7.
    ink[c] = {std::max(box.left - 1, 0), std::max(box.top - 1, 0), std::min(box.right + 1, w),
              std::min(box.bottom + 1, h)};
  }
  return ink;
}

}  // namespace qv
