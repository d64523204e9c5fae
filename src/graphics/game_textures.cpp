/*
 * Makes and looks up the textures of sprites and backgrounds. Sprite textures live in
 * g.sprite_textures, one list per sprite index, grown on demand; a background keeps its texture id
 * in itself. Both makers free the old ids before making new ones, so repeated calls replace
 * textures rather than add to them, and MakeAllTextures rebuilds every one.
 */
#include "graphics/game_textures.h"

#include "graphics/graphics_state.h"
#include "runtime/game.h"

namespace qv {

void MakeSpriteTextures(Game& game, int32_t sprite) {
  if (!game.graphics || sprite < 0) return;
  GraphicsState& g = *game.graphics;
  if (g.sprite_textures.size() <= size_t(sprite)) g.sprite_textures.resize(size_t(sprite) + 1);
  std::vector<int32_t>& ids = g.sprite_textures[size_t(sprite)];
  for (int32_t id : ids) g.textures.Free(id);
  ids.clear();
  const CSprite* s = game.data.sprites.Get(sprite);
  // A sprite that no longer exists is left with an empty list, which SpriteTexture reports as -1.
  if (!s) return;
  for (const TBitmap32& image : s->images) ids.push_back(g.textures.FromImage(&image));
}

void MakeBackgroundTexture(Game& game, int32_t background) {
  if (!game.graphics) return;
  CBackground* b = game.data.backgrounds.Get(background);
  if (!b) return;
  game.graphics->textures.Free(b->texture);
  b->texture = game.graphics->textures.FromImage(&b->image);
}

void MakeAllTextures(Game& game) {
  for (int32_t i = 0; i < game.data.backgrounds.Count(); ++i) MakeBackgroundTexture(game, i);
  for (int32_t i = 0; i < game.data.sprites.Count(); ++i) MakeSpriteTextures(game, i);
}

int32_t SpriteTexture(const Game& game, int32_t sprite, int64_t subimage) {
  if (!game.graphics || sprite < 0 || size_t(sprite) >= game.graphics->sprite_textures.size()) return -1;
  const std::vector<int32_t>& ids = game.graphics->sprite_textures[size_t(sprite)];
  if (ids.empty()) return -1;
  int64_t n = int64_t(ids.size());
  // C++ % keeps the dividend's sign, so subimage -1 with 3 images gives -1, which is shifted to 2,
  // the last image.
  int64_t i = subimage % n;
  if (i < 0) i += n;
  return ids[size_t(i)];
}

int32_t BackgroundTexture(const Game& game, int32_t background) {
  const CBackground* b = game.data.backgrounds.Get(background);
  return b ? b->texture : -1;
}

}  // namespace qv
