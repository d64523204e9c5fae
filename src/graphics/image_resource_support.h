#pragma once
// What the sprite and background functions share: the textures made again after a
// change, and the sizes a new picture may have on this device.
#include <cstdint>

#include <optional>

#include "graphics/device.h"
#include "graphics/game_textures.h"
#include "graphics/graphics_state.h"
#include "resources/background.h"
#include "runtime/resource_call.h"

namespace qv {

// Textures and the boxes of the instances that show it, after the sprite changed or went.
inline void SpriteChanged(Game& game, int32_t sprite) {
  MakeSpriteTextures(game, sprite);
  RefreshInstanceBoxes(game);
}

// A background's texture belongs to its record: a copy starts without one.
inline std::unique_ptr<CBackground> BackgroundCopy(const CBackground& source) {
  auto copy = std::make_unique<CBackground>(source);
  copy->texture = -1;
  return copy;
}

// Frees the texture of a background record that leaves the game.
inline void FreeBackgroundTexture(Game& game, CBackground* background) {
  if (!background || !game.graphics) return;
  game.graphics->textures.Free(background->texture);
  background->texture = -1;
}

// A picture made by a create function must have sides from 1 to the device's limit.
inline bool CreatableSize(const Game& game, int32_t width, int32_t height) {
  const int32_t limit = game.graphics ? game.graphics->device.MaxTextureSize() : kMaxPictureSide;
  return width >= 1 && height >= 1 && width <= limit && height <= limit;
}

// The rectangle of the back buffer as a picture: the screen has no transparency.
inline std::optional<TBitmap32> ReadScreenPicture(GraphicsState& g, int32_t x, int32_t y, int32_t w, int32_t h) {
  std::optional<TBitmap32> image = ReadBackBuffer(g, x, y, w, h);
  if (image)
    for (uint32_t& p : image->pixels) p |= 0xFF000000u;
  return image;
}

}  // namespace qv
