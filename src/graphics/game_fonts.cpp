/*
 * Makes the textures of font sheets and picks the font that text is drawn with. CreateFontTexture
 * replaces a font's texture and stores each glyph's inked box in g.text.ink under the new texture
 * id; CreateFontTextures does this for every loaded font when graphics exist. DefaultFont builds
 * its font once and caches it in g.text.default_font, which SetCurrentFont and CurrentFont fall
 * back on.
 */
#include "graphics/game_fonts.h"

#include "graphics/glyph_ink.h"
#include "graphics/glyph_sheet.h"
#include "graphics/graphics_state.h"
#include "runtime/game.h"

namespace qv {

void CreateFontTexture(GraphicsState& g, CFont& font) {
  g.textures.Free(font.texture);
  // Reset before the early return, so a font without a family name keeps no freed id.
  font.texture = -1;
  if (font.font_name.empty()) return;
  font.texture = g.textures.FromAlphaMap(font.image_width, font.image_height, font.image.data());
  if (font.texture >= 0) g.text.ink[font.texture] = MeasureInk(font);
}

void CreateFontTextures(Game& game) {
  if (!game.graphics) return;
  for (int32_t i = 0; i < game.data.fonts.Count(); ++i)
    if (CFont* font = game.data.fonts.Get(i)) CreateFontTexture(*game.graphics, *font);
}

const CFont& DefaultFont(GraphicsState& g) {
  if (!g.text.default_font) {
    g.text.default_font = MakeSystemFont("Arial", 12, false, false, 32, 127);
    CreateFontTexture(g, *g.text.default_font);
  }
  return *g.text.default_font;
}

void SetCurrentFont(Game& game, int32_t index) {
  GraphicsState& g = *game.graphics;
  g.text.font = game.data.fonts.Exists(index) ? index : -1;
  if (g.text.font < 0) DefaultFont(g);
}

const CFont& CurrentFont(Game& game) {
  if (const CFont* font = game.data.fonts.Get(game.graphics->text.font)) return *font;
  return DefaultFont(*game.graphics);
}

}  // namespace qv
