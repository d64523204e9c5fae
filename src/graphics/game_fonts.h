#pragma once
// The fonts' textures and the font a text is drawn with.
#include <cstdint>

namespace qv {

class CFont;
struct Game;
struct GraphicsState;

// Frees the font's texture; a font with a family name gets a new one from its sheet
// (fonts made from sprites draw with the sprite's own textures).
void CreateFontTexture(GraphicsState& g, CFont& font);
void CreateFontTextures(Game& game);
// "Arial" 12, characters 32 to 127, made on first need.
const CFont& DefaultFont(GraphicsState& g);
// A font index that names no font becomes -1, and the default font is made.
void SetCurrentFont(Game& game, int32_t index);
// The font of the current index when it names one, else the default font. Needs graphics.
const CFont& CurrentFont(Game& game);

}  // namespace qv
