/*
 * Creates particles from types and advances a whole system by one step. UpdateSystem runs the
 * stages in a fixed order: life (aging, death and step spawns), motion, the optional deflector,
 * changer and destroyer stages, appearance, then emitter streams. Every stage reads settings
 * through the shared ParticleContext, and every random draw comes from its one generator. The
 * order of stages and of draws therefore fixes the sequence a given seed produces. Particles made
 * while a system is walked are gathered separately and appended once the walk ends.
 */
#include "particles/particle_engine.h"

#include <algorithm>
#include <cmath>

#include "base/colour_mixing.h"
#include "base/numbers.h"
#include "base/random_generator.h"

namespace qv {

namespace {

constexpr double kRadians = kPi / 180;

// Mode 3 draws red from colour[0..1], green from [2..3] and blue from [4..5], then packs them as r
// + g·256 + b·65536. Modes 1 and 2 start at their first colour through the default branch.
int32_t BirthColour(const ParticleType& t, RandomGenerator& random) {
  auto channel = [&](size_t i) { return int64_t(RoundSaturate(RandomRange(random, 0, t.colour[i], t.colour[i + 1]))); };
  switch (t.colour_mode) {
    case 3: {
      const int64_t r = channel(0), g = channel(2), b = channel(4);
      return int32_t(uint32_t(uint64_t(r + g * 256 + b * 65536)));
    }
    case 4: {
      const double h = RoundSaturate(RandomRange(random, 0, t.colour[0], t.colour[1]));
      const double s = RoundSaturate(RandomRange(random, 0, t.colour[2], t.colour[3]));
      const double v = RoundSaturate(RandomRange(random, 0, t.colour[4], t.colour[5]));
      return MakeColourHsv(h, s, v);
    }
    case 5: return MergeColour(ColourArgument(t.colour[0]), ColourArgument(t.colour[1]), random.NextReal());
    default: return ColourArgument(t.colour[0]);
  }
}

// Age 0 is only seen by particles spawned in LifeStage or replaced by a kind 0 changer. Those get
// a new birth colour here, because LifeStage has already aged every older particle. Modes 0, 3, 4
// and 5 keep their birth colour.
void UpdateColour(const ParticleType& t, Particle& p, RandomGenerator& random) {
  if (p.age < 1 || p.life < 1) {
    p.colour = BirthColour(t, random);
  } else if (t.colour_mode == 1) {
    p.colour =
        MergeColour(ColourArgument(t.colour[0]), ColourArgument(t.colour[1]), std::min(double(p.age) / p.life, 1.0));
  } else if (t.colour_mode == 2) {
    // The life is split in halves: the first half mixes colour 0 into colour 1, the second colour
    // 1 into colour 2. For example, age 75 of life 100 gives f = 1.5, halfway from colour 1 to
    // colour 2.
    const double f = std::min(2.0 * p.age / p.life, 2.0);
    p.colour = f >= 1 ? MergeColour(ColourArgument(t.colour[1]), ColourArgument(t.colour[2]), f - 1)
                      : MergeColour(ColourArgument(t.colour[0]), ColourArgument(t.colour[1]), f);
  }
}

// Particles made while the system is being walked, added after the walk. A negative
// number makes one particle with probability 1 / |number|.
void Spawn(const ParticleContext& c, std::vector<Particle>& out, size_t room, int32_t number, int32_t type, double x,
           double y) {
  // The negation is done in 64 bits so that the smallest int32 does not overflow.
  if (number < 0) {
    if (c.random.NextBelow(-int64_t(number)) != 0) return;
    number = 1;
  }
  // Without the type no particle comes, however large the number.
  if (!TypeExists(c.types, type)) return;
  // The cap `room` is fixed before the walk, so all spawns of one step together cannot push the
  // system past kMaxParticlesPerSystem.
  Particle p;
  for (int32_t i = 0; i < number && out.size() < room; ++i)
    if (NewParticle(c, type, x, y, p)) out.push_back(p);
}

// Deflectors, changers and destroyers skip empty or inverted boxes. That also keeps the divisions
// in InRegion away from zero.
bool Valid(const Region& r) { return r.xmin < r.xmax && r.ymin < r.ymax; }

// Inside the box (borders included) and the shape drawn in it.
bool InRegion(const Region& r, int32_t shape, double x, double y) {
  if (x < r.xmin || x > r.xmax || y < r.ymin || y > r.ymax) return false;
  // u and v run from −1 to 1 across the box. For example, the box 0 … 100 with x = 75 gives u =
  // 0.5.
  const double u = 2 * (x - (r.xmin + r.xmax) / 2) / (r.xmax - r.xmin);
  const double v = 2 * (y - (r.ymin + r.ymax) / 2) / (r.ymax - r.ymin);
  if (shape == kRegionEllipse) return u * u + v * v <= 1;
  if (shape == kRegionDiamond) return std::fabs(u) + std::fabs(v) <= 1;
  // Rectangle, line and any other shape number accept the whole box.
  return true;
}

// erase_if keeps the survivors in creation order, which drawing relies on.
void RemoveDead(std::vector<Particle>& particles) {
  std::erase_if(particles, [](const Particle& p) { return !p.alive; });
}

void LifeStage(const ParticleContext& c, ParticleSystem& s) {
  std::vector<Particle> spawned;
  // The std::min keeps the unsigned subtraction from wrapping when the system already holds the
  // maximum.
  const size_t room = kMaxParticlesPerSystem - std::min(kMaxParticlesPerSystem, s.particles.size());
  bool deaths = false;
  for (Particle& p : s.particles) {
    const ParticleType& t = TypeOf(c.types, p.type);
    ++p.age;
    // A life of 0 or 1 ends on the first step, and the death spawn appears at the particle's last
    // position.
    if (p.age >= p.life) {
      p.alive = false;
      deaths = true;
      Spawn(c, spawned, room, t.death_number, t.death_type, p.x, p.y);
    } else {
      Spawn(c, spawned, room, t.step_number, t.step_type, p.x, p.y);
    }
  }
  // Dead particles are removed before the spawned ones are appended, so newborns are not aged in
  // this step.
  if (deaths) RemoveDead(s.particles);
  s.particles.insert(s.particles.end(), spawned.begin(), spawned.end());
}

void MotionStage(const ParticleContext& c, ParticleSystem& s) {
  const bool attractors = !s.attractors.empty();
  for (Particle& p : s.particles) {
    const ParticleType& t = TypeOf(c.types, p.type);
    p.xprevious = p.x;
    p.yprevious = p.y;
    p.speed += t.speed_incr;
    if (p.speed < 0) p.speed = 0;
    p.direction += t.direction_incr;
    p.angle += t.angle_incr;
    double sx = 0, sy = 0;
    if (t.gravity != 0 || attractors) {
      // Directions are counter-clockwise but screen y grows downward, hence the negated sine.
      double vx = p.speed * std::cos(p.direction * kRadians), vy = -p.speed * std::sin(p.direction * kRadians);
      if (t.gravity != 0) {
        vx += t.gravity * std::cos(t.gravity_direction * kRadians);
        vy -= t.gravity * std::sin(t.gravity_direction * kRadians);
      }
      for (const Attractor& a : s.attractors) {
        if (!a.exists) continue;
        const double dx = a.x - p.x, dy = a.y - p.y, d = std::sqrt(dx * dx + dy * dy);
        // Writing !(d <= dist) also rejects a NaN distance, and the test on d == 0 guards the
        // division below.
        if (!(d <= a.dist) || d == 0 || a.force == 0 || a.dist == 0) continue;
        // dx·force/d is a pull of length `force` toward the attractor, scaled down by the falloff.
        // For example, force 2, dist 100, d 50 with linear falloff gives a pull of length 1.
        // Additive attractors change the stored velocity; the others only shift this step's
        // position through sx and sy.
        double scale = a.force / d;
        if (a.kind == 1) scale *= (a.dist - d) / a.dist;
        if (a.kind == 2) scale *= ((a.dist - d) / a.dist) * ((a.dist - d) / a.dist);
        (a.additive ? vx : sx) += dx * scale;
        (a.additive ? vy : sy) += dy * scale;
      }
      p.speed = std::sqrt(vx * vx + vy * vy);
      p.direction = VectorDirection(vx, vy);
    }
    // Wiggles act on local copies only and never build up in the stored speed or direction. The
    // different phase multipliers keep the wiggles out of step with one another.
    double speed = p.speed, direction = p.direction;
    if (t.speed_wiggle != 0) speed += Wiggle((int64_t(p.age) + 4 * int64_t(p.phase)) % 20, 20) * t.speed_wiggle;
    if (t.direction_wiggle != 0)
      direction += Wiggle((int64_t(p.age) + 3 * int64_t(p.phase)) % 24, 24) * t.direction_wiggle;
    p.x += speed * std::cos(direction * kRadians) + sx;
    p.y += -speed * std::sin(direction * kRadians) + sy;
  }
}

void DeflectorStage(ParticleSystem& s) {
  for (const Deflector& d : s.deflectors) {
    if (!d.exists || !Valid(d.region)) continue;
    for (Particle& p : s.particles) {
      // Deflectors test only their rectangle, whatever shape number is stored.
      if (!InRegion(d.region, kRegionRectangle, p.x, p.y)) continue;
      if (d.kind == 1) {
        // Kind 1 reverses the x motion: direction 30 becomes 150, and 200 becomes −20, which wraps
        // to 340. x is also mirrored about the previous position. The other kinds reverse the y
        // motion instead.
        p.direction = 180 - p.direction;
        if (p.direction < 0) p.direction += 360;
        p.x = p.xprevious - (p.x - p.xprevious);
      } else {
        p.direction = 360 - p.direction;
        p.y = p.yprevious - (p.y - p.yprevious);
      }
      p.speed -= d.friction;
      if (p.speed < 0) p.speed = 0;
    }
  }
}

void ChangerStage(const ParticleContext& c, ParticleSystem& s) {
  for (const Changer& ch : s.changers) {
    // A second type that does not exist would give particles no valid type: such a changer does nothing.
    if (!ch.exists || !Valid(ch.region) || !TypeExists(c.types, ch.type2)) continue;
    for (Particle& p : s.particles) {
      if (p.type != ch.type1 || !InRegion(ch.region, ch.shape, p.x, p.y)) continue;
      Particle fresh;
      // The fresh particle is drawn in full even when only some of its values are used. Kind 0
      // replaces everything, including age and life; kind 1 keeps motion and age; kind 2 keeps the
      // look.
      NewParticle(c, ch.type2, p.x, p.y, fresh);
      p.type = ch.type2;
      if (ch.kind == 0) {
        p = fresh;
      } else if (ch.kind == 1) {
        p.colour = fresh.colour;
        p.alpha = fresh.alpha;
        p.size = fresh.size;
        p.subimage_offset = fresh.subimage_offset;
        p.angle = fresh.angle;
      } else {
        p.speed = fresh.speed;
        p.direction = fresh.direction;
      }
    }
  }
}

void DestroyerStage(ParticleSystem& s) {
  bool any = false;
  for (const Destroyer& d : s.destroyers) {
    // Only shapes 0 to 2 destroy; the line shape and unknown numbers are skipped.
    if (!d.exists || !Valid(d.region) || d.shape < kRegionRectangle || d.shape > kRegionDiamond) continue;
    for (Particle& p : s.particles) {
      if (p.alive && InRegion(d.region, d.shape, p.x, p.y)) {
        p.alive = false;
        any = true;
      }
    }
  }
  if (any) RemoveDead(s.particles);
}

void AppearanceStage(const ParticleContext& c, ParticleSystem& s) {
  for (Particle& p : s.particles) {
    const ParticleType& t = TypeOf(c.types, p.type);
    p.size += t.size_incr;
    if (p.size < 0) p.size = 0;
    UpdateColour(t, p, c.random);
    // Alpha runs from alpha1 to alpha2 over the first half of the life and from alpha2 to alpha3
    // over the second. For example, age 25 of life 100 gives f = 0.5, halfway from alpha1 to
    // alpha2. A life below 1 uses alpha2.
    const double f = p.life < 1 ? 1 : 2.0 * p.age / p.life;
    p.alpha = f >= 1 ? (2 - f) * t.alpha2 + (f - 1) * t.alpha3 : (1 - f) * t.alpha1 + f * t.alpha2;
  }
}

}  // namespace

// Written as !(max > min) so that NaN bounds also return min.
double RandomRange(RandomGenerator& random, int32_t distribution, double min, double max) {
  if (!(max > min)) return min;
  if (distribution != 1 && distribution != 2) return min + random.NextReal() * (max - min);
  double x = 0;
  // Rejection sampling: x is uniform in [−3, 3) and is kept with probability exp(−x²/2).
  for (;;) {
    x = (random.NextReal() - 0.5) * 6;
    const double h = std::exp(-x * x * 0.5);
    if (h > random.NextReal()) break;
  }
  if (distribution == 1) return min + (max - min) * (x + 3) / 6;
  // Moving the negative half up by 6 sends values near the middle to the ends. x = −0.1 lands near
  // max, x = 0.1 near min.
  if (x < 0) x += 6;
  return min + (max - min) * x / 6;
}

double Wiggle(int64_t m, int32_t period) {
  // For period 16: m = 0 gives −1, m = 4 gives 0, m = 8 gives 1 and m = 12 folds back to 0.
  double t = double(m) / (period / 4.0);
  if (t > 2) t = 4 - t;
  return t - 1;
}

double VectorDirection(double vx, double vy) {
  double direction = 0;
  if (vx != 0) {
    const double a = std::atan2(vy, vx) / kRadians;
    // atan2 is taken in screen coordinates, so it is negated. Motion (1, −1), up and to the right,
    // gives a = −45 and a direction of 45.
    direction = a > 0 ? 360 - a : -a;
  } else {
    direction = vy > 0 ? 270 : vy == 0 ? 0 : 90;
  }
  return direction - 360 * std::floor(direction / 360);
}

bool TypeExists(const std::vector<ParticleType>& types, int32_t type) {
  return type >= 0 && size_t(type) < types.size() && types[size_t(type)].exists;
}

const ParticleType& TypeOf(const std::vector<ParticleType>& types, int32_t type) {
  static const ParticleType kDefaults;
  // An existing slot is returned even when its type no longer exists, so particles of a removed
  // type keep that slot's settings.
  return type >= 0 && size_t(type) < types.size() ? types[size_t(type)] : kDefaults;
}

bool NewParticle(const ParticleContext& c, int32_t type, double x, double y, Particle& out) {
  if (!TypeExists(c.types, type)) return false;
  const ParticleType& t = c.types[size_t(type)];
  RandomGenerator& random = c.random;
  Particle p;
  p.type = type;
  p.x = p.xprevious = x;
  p.y = p.yprevious = y;
  // The draws come in a fixed order: speed, direction, angle, life, colour, size, image offset,
  // phase. Reordering them changes what a seed produces.
  p.speed = RandomRange(random, 0, t.speed_min, t.speed_max);
  p.direction = RandomRange(random, 0, t.direction_min, t.direction_max);
  p.angle = RandomRange(random, 0, t.angle_min, t.angle_max);
  p.life = RoundSaturate(RandomRange(random, 0, t.life_min, t.life_max));
  p.colour = BirthColour(t, random);
  p.alpha = t.alpha1;
  p.size = RandomRange(random, 0, t.size_min, t.size_max);
  p.subimage_offset = t.random_image ? int32_t(random.NextBelow(10000)) : 0;
  p.phase = int32_t(random.NextBelow(100000));
  out = p;
  return true;
}

// Creation stops at the system cap, and a number below 1 makes none.
void CreateParticles(const ParticleContext& c, ParticleSystem& s, double x, double y, int32_t type, int32_t number) {
  if (!TypeExists(c.types, type)) return;
  Particle p;
  for (int32_t i = 0; i < number && s.particles.size() < kMaxParticlesPerSystem; ++i)
    if (NewParticle(c, type, x, y, p)) s.particles.push_back(p);
}

void CreateColouredParticles(const ParticleContext& c, ParticleSystem& s, double x, double y, int32_t type,
                             int32_t number, int32_t colour) {
  const size_t first = s.particles.size();
  CreateParticles(c, s, x, y, type, number);
  // The new particles are aged before their first appearance stage, so modes 0, 3, 4 and 5 keep
  // this colour. Modes 1 and 2 overwrite it there.
  for (size_t i = first; i < s.particles.size(); ++i) s.particles[i].colour = colour;
}

void Burst(const ParticleContext& c, ParticleSystem& s, const Emitter& e, int32_t type, int32_t number) {
  if (!TypeExists(c.types, type)) return;
  RandomGenerator& random = c.random;
  if (number < 0) {
    if (random.NextBelow(-int64_t(number)) != 0) return;
    number = 1;
  }
  const Region& r = e.region;
  Particle p;
  for (int32_t made = 0; made < number && s.particles.size() < kMaxParticlesPerSystem;) {
    double g = RandomRange(random, e.distribution, 0, 1), h = RandomRange(random, e.distribution, 0, 1);
    // Only one coordinate crowds at the ends, so particles gather along the edges rather than in
    // the corners.
    if (e.distribution == 2 && e.shape != kRegionLine) {
      // Only one coordinate crowds at the ends, so the particles crowd along the edges.
      if (random.NextReal() >= 0.5) h = RandomRange(random, 0, 0, 1);
      else g = RandomRange(random, 0, 0, 1);
    }
    // Draws outside an ellipse or diamond are retried without counting toward `made`.
    if (e.shape == kRegionEllipse && (g - 0.5) * (g - 0.5) + (h - 0.5) * (h - 0.5) > 0.25) continue;
    if (e.shape == kRegionDiamond && std::fabs(g - 0.5) + std::fabs(h - 0.5) > 0.5) continue;
    const double x = r.xmin + g * (r.xmax - r.xmin);
    // A line uses g for both coordinates, placing particles on the diagonal from (xmin, ymin) to
    // (xmax, ymax).
    const double y = r.ymin + (e.shape == kRegionLine ? g : h) * (r.ymax - r.ymin);
    if (NewParticle(c, type, x, y, p)) s.particles.push_back(p);
    ++made;
  }
}

void UpdateSystem(const ParticleContext& c, ParticleSystem& s) {
  LifeStage(c, s);
  MotionStage(c, s);
  if (!s.deflectors.empty()) DeflectorStage(s);
  if (!s.changers.empty()) ChangerStage(c, s);
  if (!s.destroyers.empty()) DestroyerStage(s);
  AppearanceStage(c, s);
  // Bursts may not change the emitter array under the walk; they only add particles.
  for (size_t i = 0; i < s.emitters.size(); ++i) {
    const Emitter e = s.emitters[i];
    // Streams run last, so their particles are drawn in this step before they age. A negative
    // stream number gives one particle by chance, as in Burst.
    if (e.exists && e.stream_number != 0) Burst(c, s, e, e.stream_type, e.stream_number);
  }
}

}  // namespace qv
