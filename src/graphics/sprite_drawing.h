#pragma once
// Sprites drawn at their origin; the plain form in white at alpha 1.
#include <cstdint>

#include "graphics/quads.h"

namespace qv {

class CInstance;
struct Game;

// The subimage a drawing call asks for: a negative one means self's current image.
int64_t SubimageArgument(const CInstance* self, double value);

void DrawSpriteExt(Game& game, int32_t sprite, int64_t subimage, const QuadPlacement& p);
void DrawSpritePlain(Game& game, int32_t sprite, int64_t subimage, double x, double y);

}  // namespace qv
