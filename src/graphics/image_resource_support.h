#pragma once
// What the sprite and background functions share: the textures made again after a
// change, the sizes a new picture may have on this device, and pictures of the screen
// and of surfaces.
#include <cstdint>

#include <optional>

#include "graphics/bitmap_ops.h"
#include "graphics/game_textures.h"
#include "graphics/graphics_state.h"
#include "graphics/screen_save.h"
#include "graphics/surfaces.h"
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

// The screen rectangle x, y, w, h in arguments `first` … `first` + 3, after the
// transparency rules of the next two (remove the background, smooth the edges); nothing
// for a size a new picture may not have or a frame that cannot be read.
inline std::optional<TBitmap32> ScreenImage(const RuntimeCall& rc, int first) {
  const int32_t w = rc.ClampedInt(first + 2), h = rc.ClampedInt(first + 3);
  if (!rc.game.graphics || !CreatableSize(rc.game, w, h)) return std::nullopt;
  std::optional<TBitmap32> image =
      ReadScreenPicture(*rc.game.graphics, rc.ClampedInt(first), rc.ClampedInt(first + 1), w, h);
  if (image) ApplyLoadTransparency(*image, rc.Truth(first + 4), rc.Truth(first + 5));
  return image;
}

// The same from the surface named by argument `first`, the rectangle and rules after it;
// the surface's own alpha is kept. Nothing for a missing surface.
inline std::optional<TBitmap32> SurfaceImage(const RuntimeCall& rc, int first) {
  const int32_t w = rc.ClampedInt(first + 3), h = rc.ClampedInt(first + 4);
  if (!rc.game.graphics || !CreatableSize(rc.game, w, h)) return std::nullopt;
  std::optional<TBitmap32> image = ReadSurface(*rc.game.graphics, rc.ClampedInt(first), rc.ClampedInt(first + 1),
                                               rc.ClampedInt(first + 2), w, h);
  if (image) ApplyLoadTransparency(*image, rc.Truth(first + 5), rc.Truth(first + 6));
  return image;
}

}  // namespace qv
