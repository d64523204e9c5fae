#include "particles/particle_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "base/numbers.h"
#include "base/random_generator.h"

namespace qv {

namespace {

using Coverage = std::function<double(double dx, double dy)>;  // 0 … 1 at an offset from the centre

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// 1 inside `inner`, 0 beyond `outer`, a smooth edge between.
double Falloff(double d, double inner, double outer) {
  if (d <= inner) return 1;
  if (d >= outer) return 0;
  const double t = (d - inner) / (outer - inner);
  return 1 - t * t * (3 - 2 * t);
}

TBitmap32 Picture(const Coverage& coverage) {
  TBitmap32 image(kShapeSide, kShapeSide);
  for (int32_t y = 0; y < kShapeSide; ++y)
    for (int32_t x = 0; x < kShapeSide; ++x) {
      const double a = Clamp01(coverage(x - kShapeOrigin, y - kShapeOrigin));
      image.At(x, y) = (uint32_t(std::lround(a * 255)) << 24) | 0xFFFFFFu;
    }
  return image;
}

// Smooth value noise over a grid of `cells` per side, from a fixed seed.
class Noise {
 public:
  Noise(uint32_t seed, int32_t cells) : cells_(cells), values_(size_t(cells + 1) * size_t(cells + 1)) {
    RandomGenerator random;
    random.SetSeed(seed);
    for (double& v : values_) v = random.NextReal();
  }
  // At an offset from the centre, in [0, 1).
  double At(double dx, double dy) const {
    const double gx = (dx + kShapeOrigin) / kShapeSide * cells_, gy = (dy + kShapeOrigin) / kShapeSide * cells_;
    const int32_t ix = std::clamp(int32_t(gx), 0, cells_ - 1), iy = std::clamp(int32_t(gy), 0, cells_ - 1);
    const double fx = Smooth(gx - ix), fy = Smooth(gy - iy);
    auto v = [&](int32_t x, int32_t y) { return values_[size_t(y) * size_t(cells_ + 1) + size_t(x)]; };
    const double top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * fx;
    const double bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
  }

 private:
  static double Smooth(double t) { return t * t * (3 - 2 * t); }
  int32_t cells_;
  std::vector<double> values_;
};

// Two octaves of noise, 0 … 1.
double Turbulence(const Noise& coarse, const Noise& fine, double dx, double dy) {
  return coarse.At(dx, dy) * 0.65 + fine.At(dx, dy) * 0.35;
}

double Distance(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// Thin rays along the axes (and the diagonals when `diagonal`), fading with distance.
double Rays(double dx, double dy, double length, double width, bool diagonal) {
  auto ray = [&](double along, double across) {
    return Falloff(std::fabs(across), width * 0.5, width) * Falloff(std::fabs(along), 0, length);
  };
  double r = std::max(ray(dx, dy), ray(dy, dx));
  if (diagonal) {
    const double u = (dx + dy) * 0.70710678, v = (dx - dy) * 0.70710678;
    r = std::max(r, 0.6 * std::max(ray(u, v), ray(v, u)));
  }
  return r;
}

double Star(double dx, double dy) {
  const double d = Distance(dx, dy), a = std::atan2(dy, dx);
  // Five points: the edge swings between the inner and the outer radius.
  const double swing = std::pow(std::fabs(std::cos(a * 2.5)), 3.0);
  const double edge = 11 + 19 * swing;
  return Falloff(d, edge - 2, edge + 1);
}

double Snowflake(double dx, double dy) {
  const double d = Distance(dx, dy);
  double best = 0;
  for (int arm = 0; arm < 6; ++arm) {
    const double a = arm * kPi / 3, c = std::cos(a), s = std::sin(a);
    const double along = dx * c + dy * s, across = -dx * s + dy * c;
    if (along < -1) continue;
    double v = Falloff(std::fabs(across), 0.8, 2.2) * Falloff(along, 24, 28);
    // Two pairs of small branches on every arm.
    for (double at : {12.0, 19.0}) {
      const double bx = along - at, by = std::fabs(across);
      const double branch_along = (bx + by) * 0.70710678, branch_across = (bx - by) * 0.70710678;
      if (branch_along > 0)
        v = std::max(v, Falloff(std::fabs(branch_across), 0.6, 1.8) * Falloff(branch_along, 5, 7));
    }
    best = std::max(best, v);
  }
  return std::max(best, Falloff(d, 3, 5));
}

}  // namespace

std::vector<TBitmap32> MakeShapePictures() {
  const Noise coarse(0x5EED0001u, 6), fine(0x5EED0002u, 16), wisps(0x5EED0003u, 10);
  std::array<Coverage, 14> shapes = {
      // pixel
      [](double dx, double dy) { return Falloff(Distance(dx, dy), 1, 2.5); },
      // disk
      [](double dx, double dy) { return Falloff(Distance(dx, dy), 26, 31); },
      // square
      [](double dx, double dy) { return Falloff(std::max(std::fabs(dx), std::fabs(dy)), 27, 29); },
      // line, along the direction 0 so that an orientation relative to the motion follows it
      [](double dx, double dy) { return Falloff(std::fabs(dy), 0.8, 2.2) * Falloff(std::fabs(dx), 24, 31); },
      // star
      [](double dx, double dy) { return Star(dx, dy); },
      // circle
      [](double dx, double dy) { return Falloff(std::fabs(Distance(dx, dy) - 28), 0.8, 2.2); },
      // ring
      [](double dx, double dy) { return Falloff(std::fabs(Distance(dx, dy) - 24), 3, 7); },
      // sphere: brightest in the middle
      [](double dx, double dy) {
        const double d = Distance(dx, dy) / 30;
        return d >= 1 ? 0.0 : std::sqrt(1 - d * d);
      },
      // flare: a glow with long rays
      [](double dx, double dy) {
        const double d = Distance(dx, dy);
        return std::max({Falloff(d, 2, 14) * 0.9, std::pow(Clamp01(1 - d / 30), 3.0), Rays(dx, dy, 31, 2.5, false)});
      },
      // spark: a small bright core with thin rays
      [](double dx, double dy) { return std::max(Falloff(Distance(dx, dy), 2, 6), Rays(dx, dy, 22, 1.8, true)); },
      // explosion: a rough ball
      [&](double dx, double dy) {
        const double edge = 18 + 12 * Turbulence(coarse, fine, dx, dy);
        return Falloff(Distance(dx, dy), edge - 8, edge) * (0.55 + 0.45 * fine.At(dx, dy));
      },
      // cloud: a soft, lumpy blob
      [&](double dx, double dy) {
        const double edge = 16 + 14 * coarse.At(dx, dy);
        return Falloff(Distance(dx, dy), edge - 14, edge) * (0.7 + 0.3 * Turbulence(coarse, fine, dx, dy));
      },
      // smoke: thin wisps
      [&](double dx, double dy) {
        const double wisp = Clamp01((Turbulence(wisps, fine, dx, dy) - 0.35) * 2.2);
        return Falloff(Distance(dx, dy), 6, 30) * wisp;
      },
      // snow
      [](double dx, double dy) { return Snowflake(dx, dy); },
  };
  std::vector<TBitmap32> pictures;
  pictures.reserve(shapes.size());
  for (const Coverage& shape : shapes) pictures.push_back(Picture(shape));
  return pictures;
}

}  // namespace qv
