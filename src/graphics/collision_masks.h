#pragma once
// Collision masks made from a sprite's images while the game runs: a box (automatic
// from the alpha, the full image, or given) and a shape inside it (the pixels above
// the alpha tolerance, a rectangle, an ellipse or a diamond).
#include <cstdint>

#include "base/bitmap32.h"
#include "resources/mask.h"

namespace qv {

class CSprite;

struct MaskOptions {
  bool separate = false;  // one mask per image, or one for all
  int32_t box_mode = 0;   // 0 automatic, 1 full image, 2 the box below
  int32_t shape = 0;      // 0 precise, 1 rectangle, 2 ellipse, 3 diamond
  int32_t tolerance = 0;  // alpha at or below this does not collide
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

TMask MakeMask(const TBitmap32& image, const MaskOptions& options);
// The sprite's masks and bounding box made again from its images.
void MakeSpriteMasks(CSprite& sprite, const MaskOptions& options);

}  // namespace qv
