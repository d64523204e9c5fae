/*
 * Builds the ready-made effects on demand. The first call creates two particle systems, one at
 * depth 100000 for effects below and one at -100000 for effects above, plus one particle type per
 * kind, size and part. Every call rewrites the chosen type from scratch, scaled by the game's
 * speed factor, then emits particles into the chosen system. EffectState keeps the system and type
 * ids, so a system that no longer exists is made again on the next call.
 */
#include "particles/effects.h"

#include "base/numbers.h"
#include "particles/particle_state.h"
#include "runtime/game.h"

namespace qv {

namespace {

enum EffectKind : int32_t {
  kExplosion, kRing, kEllipse, kFirework, kSmoke, kSmokeUp, kStar, kSpark, kFlare, kCloud, kRain, kSnow
};

constexpr int32_t kParts = 2;  // the explosion has a second, dark type

// Slots are ordered by kind, then size 0 to 2, then part. For example, kind 3, size 2, part 0
// gives (3*3+2)*2+0 = 22. Each kind takes two slots per size, and only the explosion fills the
// second.
size_t TypeSlot(int32_t kind, int32_t size, int32_t part) { return size_t((kind * 3 + size) * kParts + part); }

void MakeTypes(ParticleState& ps) {
  EffectState& e = ps.effects;
  // TypeSlot(kEffectKindCount, 0, 0) is one past the last slot. Slots that no kind uses keep -1.
  e.types.assign(TypeSlot(kEffectKindCount, 0, 0), -1);
  for (int32_t kind = 0; kind < kEffectKindCount; ++kind)
    for (int32_t size = 0; size < 3; ++size)
      for (int32_t part = 0; part < (kind == kExplosion ? 2 : 1); ++part)
        e.types[TypeSlot(kind, size, part)] = CreateType(ps);
}

// When the stored id no longer names a system, a new one is created at `depth` and its id is
// written back through `id`.
int32_t System(ParticleState& ps, int32_t& id, double depth) {
  if (!FindSystem(ps, id)) {
    id = CreateSystem(ps);
    FindSystem(ps, id)->depth = depth;
  }
  return id;
}

// Effects keep their speed in steps of a game running faster than 30 steps a second.
double TimeScale(const Game& game) {
  // With no current room, the speed counts as 30.
  const double speed = game.runtime.current ? game.runtime.current->settings.speed : 30;
  const double fps = game.runtime.fps;
  if (speed <= 30 || fps <= 30) return 1;
  // At speed 60 and 55 fps the ratio is 1.09, under 1.2, so the factor is 30/60 = 0.5. At speed 60
  // and 40 fps the ratio is 1.5, so the factor is 30/40 = 0.75.
  return speed / fps < 1.2 ? 30 / speed : 30 / fps;
}

struct Range {
  double min, max;
};

// The constructor resets the type to defaults. Per-step amounts (speed, size growth, gravity) are
// multiplied by f, and lives are divided by it, so with f 0.5 a life of 10 to 15 steps becomes 20
// to 30.
class Settings {
 public:
  Settings(ParticleType& t, double f) : t_(t), f_(f) {
    t_ = ParticleType{};
    t_.exists = true;
  }
  Settings& Shape(int32_t shape) {
    t_.shape = shape;
    return *this;
  }
  Settings& Size(Range r, double incr = 0) {
    t_.size_min = r.min;
    t_.size_max = r.max;
    t_.size_incr = incr * f_;
    return *this;
  }
  Settings& Speed(Range r, double incr = 0) {
    t_.speed_min = r.min * f_;
    t_.speed_max = r.max * f_;
    t_.speed_incr = incr * f_;
    return *this;
  }
  Settings& Direction(Range r, double wiggle = 0) {
    t_.direction_min = r.min;
    t_.direction_max = r.max;
    t_.direction_wiggle = wiggle;
    return *this;
  }
  Settings& Angle(Range r, bool relative = false) {
    t_.angle_min = r.min;
    t_.angle_max = r.max;
    t_.angle_relative = relative;
    return *this;
  }
  Settings& Life(Range r) {
    t_.life_min = RoundSaturate(r.min / f_);
    t_.life_max = RoundSaturate(r.max / f_);
    return *this;
  }
  Settings& LifeSteps(int32_t steps) {
    t_.life_min = t_.life_max = steps;
    return *this;
  }
  Settings& Gravity(double amount) {
    t_.gravity = amount * f_;
    return *this;
  }
  // The middle alpha falls halfway between start and end, so Alpha(0.6, 0) gives 0.6, 0.3 and 0.
  Settings& Alpha(double start, double end) { return Alpha(start, (start + end) / 2, end); }
  Settings& Alpha(double start, double middle, double end) {
    t_.alpha1 = start;
    t_.alpha2 = middle;
    t_.alpha3 = end;
    return *this;
  }
  Settings& Flat() {
    t_.yscale = 0.5;
    return *this;
  }

 private:
  ParticleType& t_;
  double f_;
};

constexpr Range kAround{0, 360};

Range Same(double v) { return {v, v}; }

// The settings of the kind's type (`part` 1: the explosion's dark centre) for the size.
void Configure(ParticleType& t, int32_t kind, int32_t size, int32_t part, double f, double room_height) {
  const size_t s = size_t(size);
  Settings set(t, f);
  // Every table below is indexed by size 0, 1 or 2; CreateEffect has already forced size into that
  // range.
  switch (kind) {
    case kExplosion: {
      const double sizes[] = {0.1, 0.3, 0.4};
      set.Shape(10).Direction(kAround).Angle(kAround);
      if (part == 0) {
        const double incr[] = {0.05, 0.1, 0.2}, speed[] = {2, 4, 7}, slow[] = {-0.1, -0.18, -0.2};
        const Range life[] = {{10, 15}, {12, 17}, {15, 20}};
        set.Size(Same(sizes[s]), incr[s]).Speed(Same(speed[s]), slow[s]).Life(life[s]).Alpha(0.6, 0);
      } else {
        const double incr[] = {0.1, 0.2, 0.4}, life[] = {15, 17, 20};
        set.Size(Same(sizes[s]), incr[s]).Life(Same(life[s])).Alpha(0.8, 0);
      }
      break;
    }
    case kRing:
    case kEllipse: {
      const double ring[] = {0.15, 0.25, 0.4}, ellipse[] = {0.2, 0.35, 0.6};
      const Range life[] = {{10, 12}, {13, 15}, {18, 20}};
      set.Shape(6).Size(Same(0), kind == kRing ? ring[s] : ellipse[s]).Life(life[s]).Alpha(1, 0);
      if (kind == kEllipse) set.Flat();
      break;
    }
    case kFirework: {
      const Range speed[] = {{0.5, 3}, {0.5, 6}, {0.5, 8}}, life[] = {{15, 25}, {20, 30}, {30, 40}};
      const double gravity[] = {0.1, 0.15, 0.17};
      set.Shape(8).Size({0.1, 0.2}).Speed(speed[s]).Direction(kAround).Life(life[s]).Gravity(gravity[s]);
      set.Alpha(1, 0.7, 0.4);
      break;
    }
    case kSmoke:
    case kSmokeUp: {
      const Range sizes[] = {{0.2, 0.4}, {0.4, 0.7}, {0.4, 1}}, rising[] = {{3, 4}, {5, 6}, {6, 7}};
      const double life[] = {25, 30, 50};
      set.Shape(10).Size(sizes[s], -0.01).Life(Same(life[s])).Alpha(0.4, 0);
      if (kind == kSmokeUp) set.Speed(rising[s]).Direction(Same(90));
      break;
    }
    case kStar:
    case kSpark:
    case kFlare: {
      const int32_t shapes[] = {4, 9, 8};
      const double sizes[] = {0.4, 0.75, 1.2}, incr[] = {-0.02, -0.03, -0.04}, life[] = {20, 25, 30};
      // shapes is indexed by kind - kStar, so star, spark and flare take shapes 4, 9 and 8.
      set.Shape(shapes[kind - kStar]).Size(Same(sizes[s]), incr[s]).Life(Same(life[s])).Angle(kAround);
      break;
    }
    case kCloud: {
      const double sizes[] = {2, 4, 8};
      set.Shape(10).Size(Same(sizes[s])).Life(Same(100)).Flat().Alpha(0, 0.3, 0);
      break;
    }
    case kRain:
      set.Shape(3).Size({0.2, 0.3}).Angle(Same(0), true).Speed(Same(7)).Direction(Same(260)).Alpha(0.4, 0.4, 0.4);
      // Life depends on room height: a room 480 high at f 1 gives 96 steps. Speed is 7·f per step
      // and life is divided by f, so the distance a drop travels does not change with f.
      set.LifeSteps(RoundSaturate(0.2 * room_height / f));
      break;
    // Only kSnow reaches here, because CreateEffect refuses kinds outside the enum.
    default:  // snow
      set.Shape(13).Size({0.1, 0.25}).Angle(kAround).Speed({2.5, 3}).Direction({240, 300}, 20);
      set.Alpha(0.6, 0.6, 0.6).LifeSteps(RoundSaturate(0.5 * room_height / f));
      break;
  }
}

}  // namespace

void CreateEffect(Game& game, bool above, int32_t kind, double x, double y, int32_t size, int32_t colour) {
  ParticleState& ps = Particles(game);
  EffectState& e = ps.effects;
  // Both systems and all types are made before kind is checked, so even a refused kind creates
  // them.
  const int32_t below_id = System(ps, e.below, 100000);
  const int32_t above_id = System(ps, e.above, -100000);
  if (e.types.empty()) MakeTypes(ps);
  if (kind < 0 || kind >= kEffectKindCount) return;
  // Any size other than 0 or 2 counts as 1, so -5 and 7 both give the middle size.
  if (size != 0 && size != 2) size = 1;
  const double f = TimeScale(game);
  const RuntimeRoom* room = game.runtime.current;
  const double room_width = room ? room->settings.width : 0, room_height = room ? room->settings.height : 0;
  // Types are configured again on every call because the speed factor and room height may have
  // changed since the last one.
  for (int32_t part = 0; part < (kind == kExplosion ? 2 : 1); ++part) {
    ParticleType* t = FindType(ps, e.types[TypeSlot(kind, size, part)]);
    if (t) Configure(*t, kind, size, part, f, room_height);
  }
  ParticleSystem& s = *FindSystem(ps, above ? above_id : below_id);
  const ParticleContext c = ContextOf(game);
  const int32_t type = e.types[TypeSlot(kind, size, 0)];
  RandomGenerator& random = game.random;
  const size_t z = size_t(size);
  switch (kind) {
    case kExplosion:
      // An explosion emits 20 particles in the caller's colour plus one dark-centre particle with
      // colour 0.
      CreateColouredParticles(c, s, x, y, type, 20, colour);
      CreateColouredParticles(c, s, x, y, e.types[TypeSlot(kind, size, 1)], 1, 0);
      break;
    case kFirework: {
      const int32_t counts[] = {75, 150, 250};
      CreateColouredParticles(c, s, x, y, type, counts[z], colour);
      break;
    }
    case kSmoke:
    case kSmokeUp: {
      const int32_t counts[] = {6, 11, 16}, spread[] = {5, 15, 30};
      const int32_t k = spread[z];
      for (int32_t i = 0; i < counts[z]; ++i) {
        // Subtracting k from each draw spreads the puffs around x, y instead of only to one side.
        const int64_t dx = random.NextBelow(2 * k), dy = random.NextBelow(2 * k);
        CreateColouredParticles(c, s, x + double(dx - k), y + double(dy - k), type, 1, colour);
      }
      break;
    }
    case kRain:
    case kSnow: {
      const int32_t rain[] = {2, 5, 9}, snow[] = {1, 3, 7};
      for (int32_t i = 0; i < (kind == kRain ? rain[z] : snow[z]); ++i) {
        // Rain and snow ignore x and y. They start spread across 1.2 room widths, with snow
        // shifted 60 to the left, and just above the top of the room.
        const double px = random.NextReal() * 1.2 * room_width - (kind == kSnow ? 60 : 0);
        const double py = double(random.NextBelow(20) - 30);
        CreateColouredParticles(c, s, px, py, type, 1, colour);
      }
      break;
    }
    // Ring, ellipse, star, spark, flare and cloud each emit a single particle at x, y.
    default:
      CreateColouredParticles(c, s, x, y, type, 1, colour);
      break;
  }
}

}  // namespace qv
