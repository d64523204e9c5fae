#include "particles/particle_drawing.h"

#include <cmath>

#include "particles/particle_engine.h"

namespace qv {

namespace {

// The subimages of the type's picture: its sprite's when that exists, else 1 for a
// built-in shape; 0 when there is nothing to draw.
int32_t PictureImages(const ParticleType& t, ParticleCanvas& canvas, bool& sprite) {
  const int32_t sprite_images = t.sprite >= 0 ? canvas.SpriteImages(t.sprite) : -1;
  sprite = sprite_images >= 0;
  if (sprite) return sprite_images;
  return t.shape >= 0 && t.shape < kParticleShapeCount ? 1 : 0;
}

void DrawParticle(const ParticleType& t, const Particle& p, int32_t images, bool sprite, double dx, double dy,
                  ParticleCanvas& canvas) {
  int64_t subimage = p.subimage_offset;
  if (t.animate) subimage += t.stretch ? int64_t(std::floor(double(images) * p.age / p.life)) : int64_t(p.age);
  double angle = p.angle + (t.angle_relative ? p.direction : 0);
  if (t.angle_wiggle != 0) angle += Wiggle((int64_t(p.age) + 2 * int64_t(p.phase)) % 16, 16) * t.angle_wiggle;
  double z = p.size;
  if (t.size_wiggle != 0) z += Wiggle((int64_t(p.age) + p.phase) % 16, 16) * t.size_wiggle;
  const ParticleLook look{p.x + dx, p.y + dy, t.xscale * z, t.yscale * z, angle, p.colour, p.alpha};
  if (sprite) canvas.DrawSprite(t.sprite, subimage, look);
  else canvas.DrawShape(t.shape, look);
}

}  // namespace

void DrawSystem(const std::vector<ParticleType>& types, const ParticleSystem& s, ParticleCanvas& canvas) {
  const bool interpolation = canvas.SetInterpolation(true);
  // Additive particles switch the blend before and back to normal after them; between
  // two additive particles the switches cancel out and are left out.
  bool additive = false;
  const size_t n = s.particles.size();
  for (size_t k = 0; k < n; ++k) {
    const Particle& p = s.particles[s.old_to_new ? k : n - 1 - k];
    if (p.life < 1) continue;
    const ParticleType& t = TypeOf(types, p.type);
    bool sprite = false;
    const int32_t images = PictureImages(t, canvas, sprite);
    if (images < 1) continue;
    if (t.additive != additive) {
      canvas.SetAdditive(t.additive);
      additive = t.additive;
    }
    DrawParticle(t, p, images, sprite, s.x, s.y, canvas);
  }
  if (additive) canvas.SetAdditive(false);
  canvas.SetInterpolation(interpolation);
}

}  // namespace qv
