#pragma once
// The pictures of the fourteen built-in particle shapes (pixel, disk, square, line,
// star, circle, ring, sphere, flare, spark, explosion, cloud, smoke, snow): white,
// 64 × 64, centred at (32, 32), with the shape in their alpha. Made by our own code
// with its own fixed sequence of random numbers, so they never touch the game's.
#include <vector>

#include "base/bitmap32.h"

namespace qv {

inline constexpr int32_t kShapeSide = 64;
inline constexpr int32_t kShapeOrigin = 32;

std::vector<TBitmap32> MakeShapePictures();

}  // namespace qv
