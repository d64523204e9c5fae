#pragma once
// The records of the particle engine: types (how particles look, move and live),
// particles, and the systems holding them with their emitters, attractors,
// destroyers, deflectors and changers. Defaults are the values after creation.
#include <array>
#include <cstdint>
#include <vector>

namespace qv {

inline constexpr int32_t kParticleShapeCount = 14;
inline constexpr int32_t kColourWhite24 = 16777215;

struct ParticleType {
  bool exists = false;
  int32_t sprite = -1;  // -1: the built-in shape
  bool animate = true, stretch = false, random_image = false;
  int32_t shape = 0;
  double size_min = 1, size_max = 1, size_incr = 0, size_wiggle = 0;
  double xscale = 1, yscale = 1;
  int32_t life_min = 100, life_max = 100;
  int32_t death_type = 0, death_number = 0;
  int32_t step_type = 0, step_number = 0;
  double speed_min = 0, speed_max = 0, speed_incr = 0, speed_wiggle = 0;
  double direction_min = 0, direction_max = 0, direction_incr = 0, direction_wiggle = 0;
  double gravity = 0, gravity_direction = 270;
  double angle_min = 0, angle_max = 0, angle_incr = 0, angle_wiggle = 0;
  bool angle_relative = false;
  // 0 one colour, 1 two over the life, 2 three over the life, 3 random RGB, 4 random
  // HSV, 5 a random mix of two; the six parameters mean what the mode says.
  int32_t colour_mode = 0;
  std::array<double, 6> colour = {kColourWhite24, kColourWhite24, kColourWhite24, 0, 0, 0};
  double alpha1 = 1, alpha2 = 1, alpha3 = 1;  // at birth, the middle of the life, death
  bool additive = false;
};

struct Particle {
  bool alive = true;
  int32_t type = 0;
  int32_t age = 0;
  int32_t life = 0;
  double x = 0, y = 0;
  double xprevious = 0, yprevious = 0;
  double speed = 0, direction = 0, angle = 0;
  int32_t colour = 0;
  double alpha = 1, size = 1;
  int32_t subimage_offset = 0;
  int32_t phase = 0;  // drives the wiggles
};

// Region shapes of emitters, destroyers and changers.
enum RegionShape : int32_t { kRegionRectangle = 0, kRegionEllipse = 1, kRegionDiamond = 2, kRegionLine = 3 };

struct Region {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

struct Emitter {
  bool exists = false;
  int32_t stream_number = 0;
  Region region;
  int32_t distribution = 0;  // 0 linear, 1 gaussian, 2 inverse gaussian
  int32_t shape = kRegionRectangle;
  int32_t stream_type = 0;
};

struct Attractor {
  bool exists = false;
  double x = 0, y = 0, force = 0, dist = 0;
  int32_t kind = 0;  // 0 constant, 1 linear, 2 quadratic
  bool additive = true;
};

struct Destroyer {
  bool exists = false;
  Region region;
  int32_t shape = kRegionRectangle;
};

struct Deflector {
  bool exists = false;
  Region region;
  int32_t kind = 0;  // 0 vertical, 1 horizontal
  double friction = 0;
};

struct Changer {
  bool exists = false;
  Region region;
  int32_t shape = kRegionRectangle;
  int32_t type1 = -1, type2 = -1;
  int32_t kind = 0;  // 0 all, 1 shape, 2 motion
};

struct ParticleSystem {
  bool exists = false;
  std::vector<Particle> particles;  // in creation order
  std::vector<Emitter> emitters;
  std::vector<Attractor> attractors;
  std::vector<Destroyer> destroyers;
  std::vector<Deflector> deflectors;
  std::vector<Changer> changers;
  bool old_to_new = true;  // draw order
  double depth = 0;
  double x = 0, y = 0;  // drawing offset
  bool automatic_update = true, automatic_draw = true;
};

}  // namespace qv
