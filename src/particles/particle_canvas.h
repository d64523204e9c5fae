#pragma once
// How the particle engine draws, without knowing the graphics: whatever shows the
// game implements this (the runner does, over the graphics subsystem).
#include <cstdint>
#include <vector>

#include "base/bitmap32.h"

namespace qv {

// A particle's picture placed as draw_sprite_ext places a sprite.
struct ParticleLook {
  double x = 0, y = 0;
  double xscale = 1, yscale = 1;
  double angle = 0;  // degrees
  int32_t colour = 16777215;
  double alpha = 1;
};

class ParticleCanvas {
 public:
  virtual ~ParticleCanvas() = default;
  // Switches texture interpolation; returns the setting it replaced.
  virtual bool SetInterpolation(bool on) = 0;
  // Additive blending, or the normal blend.
  virtual void SetAdditive(bool additive) = 0;
  // The number of subimages of a game sprite; -1 when there is no such sprite.
  virtual int32_t SpriteImages(int32_t sprite) = 0;
  virtual void DrawSprite(int32_t sprite, int64_t subimage, const ParticleLook& look) = 0;
  // The pictures of the built-in shapes, one per shape, 64 × 64 with origin (32, 32);
  // false when they cannot be kept yet (nothing to draw on).
  virtual bool MakeShapes(const std::vector<TBitmap32>& pictures) = 0;
  virtual void DrawShape(int32_t shape, const ParticleLook& look) = 0;
};

}  // namespace qv
