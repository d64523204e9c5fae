/*
 * Converts a script's subimage argument into an index and draws a sprite's texture for that
 * subimage at the sprite's origin through the game's graphics state.
 */
#include "graphics/sprite_drawing.h"

#include <algorithm>
#include <cmath>

#include "graphics/game_textures.h"
#include "graphics/graphics_state.h"
#include "runtime/game.h"

namespace qv {

// Rounds with nearbyint; a negative result takes the floor of self's image_index, or 0 with no
// self. Example: -1 with image_index 2.7 gives 2. NaN and infinities give 0, and the result stays
// within ±9e15.
int64_t SubimageArgument(const CInstance* self, double value) {
  double sub = std::nearbyint(value);
  if (sub < 0) sub = self ? std::floor(self->image_index) : 0;
  return std::isfinite(sub) ? int64_t(std::clamp(std::trunc(sub), -9e15, 9e15)) : 0;
}

void DrawSpriteExt(Game& game, int32_t sprite, int64_t subimage, const QuadPlacement& p) {
  const CSprite* s = game.data.sprites.Get(sprite);
  // An unknown sprite or a game without graphics draws nothing.
  if (!s || !game.graphics) return;
  DrawTextureExt(*game.graphics, SpriteTexture(game, sprite, subimage), s->origin_x, s->origin_y, p);
}

void DrawSpritePlain(Game& game, int32_t sprite, int64_t subimage, double x, double y) {
  QuadPlacement p;
  p.x = x;
  p.y = y;
  DrawSpriteExt(game, sprite, subimage, p);
}

}  // namespace qv
