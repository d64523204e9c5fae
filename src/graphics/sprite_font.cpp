/*
 * Fills a CFont from a sprite, one subimage per character, with glyph advances taken either from
 * each image's opaque columns or from the sprite's width.
 */
#include "graphics/sprite_font.h"

#include <algorithm>
#include <cstdint>

#include "resources/font.h"
#include "resources/sprite.h"

namespace qv {

namespace {

struct Columns {
  int32_t left, right;
};

// The outermost columns with any alpha; a blank image gives (width − 1, 0).
Columns OpaqueColumns(const TBitmap32& image) {
  Columns c{image.width - 1, 0};
  for (int32_t y = 0; y < image.height; ++y)
    for (int32_t x = 0; x < image.width; ++x)
      if (image.At(x, y) >> 24) {
        c.left = std::min(c.left, x);
        c.right = std::max(c.right, x);
      }
  return c;
}

}  // namespace

void BuildSpriteFont(CFont& font, const CSprite& sprite, int32_t sprite_index, int32_t first, bool proportional,
                     int32_t sep) {
  // The font is reset first, so no earlier glyph data survives the rebuild.
  font = CFont();
  font.sprite = sprite_index;
  font.first_character = std::clamp(first, 0, 255);
  // Example: first 32 with 96 subimages gives last 127. With no subimages last is first − 1, so
  // the loop below sets no glyphs.
  font.last_character =
      int32_t(std::min<int64_t>(int64_t(font.first_character) + int64_t(sprite.images.size()) - 1, 255));
  for (int32_t ch = font.first_character; ch <= font.last_character; ++ch) {
    const size_t c = size_t(ch);
    // The fixed-width box {0, width} yields a shift of width + sep and an offset of 0.
    const Columns box = proportional ? OpaqueColumns(sprite.images[c - size_t(font.first_character)])
                                     : Columns{0, sprite.width};
    font.glyph_width[c] = sprite.width;
    font.glyph_height[c] = sprite.height;
    // For a blank proportional image of width 8, left 7 and right 0 give a shift of sep − 7 and an
    // offset of −7; the 64-bit sum is clamped to int32_t.
    font.glyph_shift[c] = int32_t(std::clamp<int64_t>(int64_t(box.right) - box.left + sep, INT32_MIN, INT32_MAX));
    font.glyph_offset[c] = -box.left;
  }
}

}  // namespace qv
