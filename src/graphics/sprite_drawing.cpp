#include "graphics/sprite_drawing.h"

#include "graphics/game_textures.h"
#include "graphics/graphics_state.h"
#include "runtime/game.h"

namespace qv {

void DrawSpriteExt(Game& game, int32_t sprite, int64_t subimage, const QuadPlacement& p) {
  const CSprite* s = game.data.sprites.Get(sprite);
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
