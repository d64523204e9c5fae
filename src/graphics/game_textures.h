#pragma once
// The textures of the game's sprites and backgrounds.
#include <cstdint>

namespace qv {

struct Game;
struct GraphicsState;

// Frees the old textures of the sprite (or background) and makes new ones from its images.
void MakeSpriteTextures(Game& game, int32_t sprite);
void MakeBackgroundTexture(Game& game, int32_t background);
void MakeAllTextures(Game& game);
// Subimage taken modulo the image count (made non-negative); -1 without images.
int32_t SpriteTexture(const Game& game, int32_t sprite, int64_t subimage);
int32_t BackgroundTexture(const Game& game, int32_t background);

}  // namespace qv
