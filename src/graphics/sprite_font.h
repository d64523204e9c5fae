#pragma once
// Fonts made from a sprite: each subimage is the glyph of one character.
#include <cstdint>

namespace qv {

class CFont;
class CSprite;

// From character `first` (clamped to 0 … 255) on, one character per subimage up to 255.
// A proportional glyph advances from its leftmost to its rightmost opaque column plus
// `sep`; any other by the sprite's width plus `sep`.
void BuildSpriteFont(CFont& font, const CSprite& sprite, int32_t sprite_index, int32_t first, bool proportional,
                     int32_t sep);

}  // namespace qv
