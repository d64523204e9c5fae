// The particle engine alone: its random ranges and wiggles, what creating a particle
// draws, and the stages of an update, on hand-made systems.
#include <gtest/gtest.h>

#include <cmath>

#include "base/colour_mixing.h"
#include "base/numbers.h"
#include "base/random_generator.h"
#include "particles/particle_engine.h"

namespace qv {
namespace {

class ParticleEngineTest : public ::testing::Test {
 protected:
  // A fixed seed makes every draw, and the counts from DrawsSince, repeatable.
  void SetUp() override { random_.SetSeed(12345); }

  // A type that lives long and stands still unless a test says otherwise.
  int32_t AddType(ParticleType t = {}) {
    // A type whose life range is exactly 100 to 100 is given 1000 instead, so its particles
    // outlive every update a test runs; other ranges are kept.
    t.exists = true;
    if (t.life_min == 100 && t.life_max == 100) t.life_min = t.life_max = 1000;
    types_.push_back(t);
    return int32_t(types_.size() - 1);
  }

  // The returned reference points into system_.particles and is invalidated by the next Add or
  // anything else that grows the vector.
  Particle& Add(int32_t type, double x, double y) {
    Particle p;
    EXPECT_TRUE(NewParticle(c_, type, x, y, p));
    system_.particles.push_back(p);
    return system_.particles.back();
  }

  // How many draws the generator made since `seed`.
  int DrawsSince(uint32_t seed) {
    RandomGenerator probe;
    probe.SetSeed(seed);
    for (int n = 0; n < 1000; ++n) {
      if (probe.Seed() == random_.Seed()) return n;
      probe.NextReal();
    }
    return -1;
  }

  std::vector<ParticleType> types_;
  RandomGenerator random_;
  // Refers to types_ and random_, so it must stay declared after them to be built from members
  // that already exist.
  ParticleContext c_{types_, random_};
  ParticleSystem system_;
};

TEST_F(ParticleEngineTest, AnEmptyRangeGivesItsMinimumWithoutADraw) {
  for (int32_t distribution : {0, 1, 2}) {
    // An equal pair, or a minimum above the maximum, gives the minimum, and the draw count checked
    // below stays zero.
    EXPECT_EQ(RandomRange(random_, distribution, 3, 3), 3);
    EXPECT_EQ(RandomRange(random_, distribution, 5, 1), 5);
  }
  EXPECT_EQ(DrawsSince(12345), 0);
}

TEST_F(ParticleEngineTest, RangesStayInsideAndCrowdWhereTheirDistributionSays) {
  int middle[3] = {0, 0, 0};
  for (int32_t distribution : {0, 1, 2})
    for (int i = 0; i < 3000; ++i) {
      const double v = RandomRange(random_, distribution, 10, 20);
      ASSERT_GE(v, 10);
      ASSERT_LE(v, 20);
      // For the linear case, 13 to 17 is 4 of the 10 units, so about 1200 of 3000 land there.
      if (v > 13 && v < 17) ++middle[distribution];
    }
  EXPECT_NEAR(middle[0], 1200, 150);  // 40 % of a linear spread
  EXPECT_GT(middle[1], 1800);          // a gaussian crowds in the middle
  EXPECT_LT(middle[2], 600);           // the inverse crowds at the ends
}

TEST_F(ParticleEngineTest, WigglesAreTriangleWaves) {
  struct Case {
    int64_t m;
    int32_t period;
    double value;
  } cases[] = {{0, 24, -1}, {6, 24, 0}, {12, 24, 1}, {18, 24, 0}, {23, 24, -5.0 / 6}, {5, 20, 0}, {15, 20, 0},
               {8, 16, 1}, {3, 16, -0.25}};
  for (const Case& k : cases) EXPECT_DOUBLE_EQ(Wiggle(k.m, k.period), k.value) << k.m << "/" << k.period;
}

TEST_F(ParticleEngineTest, VectorDirectionsCountCounterClockwiseWithYDown) {
  struct Case {
    double vx, vy, direction;
  } cases[] = {{1, 0, 0}, {0, -1, 90}, {-1, 0, 180}, {0, 1, 270}, {1, -1, 45}, {1, 1, 315}, {0, 0, 0}, {-1, 1, 225}};
  for (const Case& k : cases) EXPECT_NEAR(VectorDirection(k.vx, k.vy), k.direction, 1e-9) << k.vx << "," << k.vy;
}

TEST_F(ParticleEngineTest, ColoursHeldAsRealsKeepTheirLowThirtyTwoBits) {
  struct Case {
    double real;
    int32_t colour;
  } cases[] = {{16777215, 16777215}, {254.5, 254}, {-1, -1}, {4294967296.0 + 5, 5}, {1e19, -1981284352},  // 10^19 mod 2^32, as a 32-bit integer
               {NAN, 0}, {INFINITY, 0}};
  for (const Case& k : cases) EXPECT_EQ(ColourArgument(k.real), k.colour) << k.real;
}

TEST_F(ParticleEngineTest, CreatingDrawsOnlyForRealRangesAndThePhase) {
  const int32_t fixed = AddType();
  Particle p;
  ASSERT_TRUE(NewParticle(c_, fixed, 1, 2, p));
  // Life and speed ranges with equal ends draw nothing, so only the phase draws.
  EXPECT_EQ(DrawsSince(12345), 1);  // the phase
  EXPECT_EQ(p.life, 1000);
  // xprevious starts at the creation point.
  EXPECT_EQ(p.xprevious, 1);
  EXPECT_EQ(p.colour, 16777215);

  ParticleType spread;
  spread.speed_max = 2;
  spread.direction_max = 360;
  spread.random_image = true;
  spread.colour_mode = 5;
  const int32_t varied = AddType(spread);
  // Reseeding lets the draws of this one creation be counted alone.
  random_.SetSeed(7);
  ASSERT_TRUE(NewParticle(c_, varied, 0, 0, p));
  EXPECT_EQ(DrawsSince(7), 5);  // speed, direction, colour mix, subimage, phase
  EXPECT_LT(p.subimage_offset, 10000);
  EXPECT_LT(p.phase, 100000);

  random_.SetSeed(7);
  // Type 99 is past the end and -1 is negative; both fail before any draw.
  EXPECT_FALSE(NewParticle(c_, 99, 0, 0, p));
  EXPECT_FALSE(NewParticle(c_, -1, 0, 0, p));
  EXPECT_EQ(DrawsSince(7), 0);
}

TEST_F(ParticleEngineTest, AParticleOfLifeOneDiesInTheFirstUpdate) {
  ParticleType t;
  t.life_min = t.life_max = 1;
  const int32_t type = AddType(t);
  Add(type, 0, 0);
  // Age reaches the life of 1 in the first update, so the particle is removed in that same call.
  UpdateSystem(c_, system_);
  EXPECT_TRUE(system_.particles.empty());
}

TEST_F(ParticleEngineTest, StepAndDeathParticlesFollowTheLivingInOrder) {
  ParticleType child;
  const int32_t child_type = AddType(child);
  ParticleType parent;
  parent.life_min = parent.life_max = 2;
  parent.step_number = 2;
  parent.step_type = child_type;
  parent.death_number = 3;
  parent.death_type = child_type;
  const int32_t parent_type = AddType(parent);
  // The parent makes two step children in each update it survives and three death children when it
  // dies, all of child_type.
  Add(parent_type, 5, 6);
  UpdateSystem(c_, system_);
  ASSERT_EQ(system_.particles.size(), 3u);  // the parent, then two step children
  EXPECT_EQ(system_.particles[0].type, parent_type);
  UpdateSystem(c_, system_);
  // The parent died: its three death children follow the two earlier children, no step children.
  ASSERT_EQ(system_.particles.size(), 5u);
  for (const Particle& p : system_.particles) EXPECT_EQ(p.type, child_type);
  // Death children start at the parent's place, 5, and are not aged in the update that made them.
  EXPECT_EQ(system_.particles[4].x, 5);
  EXPECT_EQ(system_.particles[4].age, 0);
}

TEST_F(ParticleEngineTest, ANegativeNumberMakesOneByChance) {
  ParticleType child;
  const int32_t child_type = AddType(child);
  ParticleType parent;
  parent.step_number = -4;
  parent.step_type = child_type;
  const int32_t parent_type = AddType(parent);
  // step_number -4 gives each parent one child with chance 1/4, so 400 parents make about 100.
  for (int i = 0; i < 400; ++i) Add(parent_type, 0, 0);
  UpdateSystem(c_, system_);
  EXPECT_NEAR(double(system_.particles.size() - 400), 100, 30);
}

TEST_F(ParticleEngineTest, GravityAndSpeedIncreaseMoveAsTheFormulasSay) {
  ParticleType t;
  t.speed_min = t.speed_max = 2;
  t.speed_incr = 1;
  t.gravity = 1;
  t.gravity_direction = 270;
  Particle& p = Add(AddType(t), 10, 10);
  p.direction = 0;
  // Speed first grows from 2 to 3 along direction 0, then gravity 1 toward 270 adds one pixel
  // down. The combined step (3, 1) gives speed √10 and a direction just short of 360.
  UpdateSystem(c_, system_);
  const Particle& q = system_.particles[0];
  // speed 3 to the right plus 1 down.
  EXPECT_NEAR(q.x, 13, 1e-9);
  EXPECT_NEAR(q.y, 11, 1e-9);
  EXPECT_NEAR(q.speed, std::sqrt(10.0), 1e-9);
  EXPECT_NEAR(q.direction, 360 - std::atan2(1, 3) * 180 / kPi, 1e-9);
}

TEST_F(ParticleEngineTest, AttractorsPullByTheirKind) {
  struct Case {
    int32_t kind;
    bool additive;
    double dx;  // the move of a particle 10 pixels left of the attractor
  } cases[] = {{0, true, 4}, {0, false, 4}, {1, true, 4 * 0.5}, {2, true, 4 * 0.25}};
  for (const Case& k : cases) {
    system_ = {};
    // Attractor at (10, 0) with force 4 and reach 20, and the particle 10 pixels away. Kind 0
    // moves it the full 4, kind 1 scales this by 1 - 10/20 = 0.5 and kind 2 by 0.5² = 0.25.
    system_.attractors.push_back({true, 10, 0, 4, 20, k.kind, k.additive});
    Add(AddType(), 0, 0);
    UpdateSystem(c_, system_);
    const Particle& p = system_.particles[0];
    EXPECT_NEAR(p.x, k.dx, 1e-9) << k.kind << k.additive;
    // Additive pulls change the speed; the others move the particle but leave its speed at 0.
    EXPECT_NEAR(p.speed, k.additive ? k.dx : 0, 1e-9) << k.kind << k.additive;
  }
}

TEST_F(ParticleEngineTest, AHorizontalDeflectorRestoresXAndFrictionCanStopTheParticle) {
  ParticleType t;
  t.speed_min = t.speed_max = 4;
  Add(AddType(t), 0, 0);
  // Region x 2 to 10, y -5 to 5. The particle's step to x 4 lands inside, so the horizontal
  // deflector turns its x motion round to end at -4 heading 180. The last field, 10, exceeds speed
  // 4 and leaves speed at 0 rather than negative.
  system_.deflectors.push_back({true, {2, 10, -5, 5}, 1, 10});
  UpdateSystem(c_, system_);
  const Particle& p = system_.particles[0];
  EXPECT_NEAR(p.x, -4, 1e-9);
  EXPECT_NEAR(p.direction, 180, 1e-9);
  EXPECT_EQ(p.speed, 0);
}

TEST_F(ParticleEngineTest, ChangersChangeByKindAndNotToATypeThatDoesNotExist) {
  ParticleType from;
  from.colour[0] = 255;
  const int32_t from_type = AddType(from);
  ParticleType to;
  to.life_min = to.life_max = 7;
  to.speed_min = to.speed_max = 3;
  to.colour[0] = 65280;
  const int32_t to_type = AddType(to);
  struct Case {
    int32_t kind;
    int32_t type2;
    int32_t type, life, colour;
    double speed;
  } cases[] = {{0, to_type, to_type, 7, 65280, 3},
               {1, to_type, to_type, 1000, 65280, 0},
               {2, to_type, to_type, 1000, 255, 3},
               {0, 57, from_type, 1000, 255, 0}};
  for (const Case& k : cases) {
    system_ = {};
    // The region from -1 to 1 each way covers the particle at the origin.
    system_.changers.push_back({true, {-1, 1, -1, 1}, kRegionRectangle, from_type, k.type2, k.kind});
    Add(from_type, 0, 0);
    UpdateSystem(c_, system_);
    const Particle& p = system_.particles[0];
    EXPECT_EQ(p.type, k.type) << k.kind;
    EXPECT_EQ(p.life, k.life) << k.kind;
    EXPECT_EQ(p.colour, k.colour) << k.kind;
    EXPECT_EQ(p.speed, k.speed) << k.kind;
  }
}

TEST_F(ParticleEngineTest, DestroyersTakeWhatTheirShapeCovers) {
  const int32_t type = AddType();
  struct Case {
    int32_t shape;
    size_t left;  // of a corner, an edge middle and the centre
  } cases[] = {{kRegionRectangle, 0}, {kRegionEllipse, 1}, {kRegionDiamond, 1}, {kRegionLine, 3}};
  for (const Case& k : cases) {
    system_ = {};
    Add(type, 0, 0);
    Add(type, 5, 0);
    Add(type, 5, 5);
    system_.destroyers.push_back({true, {0, 10, 0, 10}, k.shape});
    UpdateSystem(c_, system_);
    EXPECT_EQ(system_.particles.size(), k.left) << k.shape;
  }
}

TEST_F(ParticleEngineTest, BurstsPlaceParticlesByShapeAndDistribution) {
  const int32_t type = AddType();
  Emitter ellipse{true, 0, {0, 100, 0, 100}, 0, kRegionEllipse, 0};
  Burst(c_, system_, ellipse, type, 500);
  // Every place lies within radius 50 of (50, 50), the ellipse inscribed in the region.
  ASSERT_EQ(system_.particles.size(), 500u);  // rejected places are drawn again
  for (const Particle& p : system_.particles)
    ASSERT_LE((p.x - 50) * (p.x - 50) + (p.y - 50) * (p.y - 50), 2500 + 1e-6);

  system_ = {};
  // Distribution 2 along the line from (0, 0) to (100, 50): every particle keeps y = x / 2, and
  // most land within 20 of either end.
  Emitter line{true, 0, {0, 100, 0, 50}, 2, kRegionLine, 0};
  Burst(c_, system_, line, type, 500);
  int ends = 0;
  for (const Particle& p : system_.particles) {
    ASSERT_NEAR(p.y, p.x / 2, 1e-9);
    if (p.x < 20 || p.x > 80) ++ends;
  }
  EXPECT_GT(ends, 350);  // about 77 %; 40 % for a linear spread

  system_ = {};
  Emitter rectangle{true, 0, {0, 100, 0, 100}, 2, kRegionRectangle, 0};
  Burst(c_, system_, rectangle, type, 500);
  int edges = 0;
  for (const Particle& p : system_.particles)
    if (p.x < 20 || p.x > 80 || p.y < 20 || p.y > 80) ++edges;
  // The same distribution in a rectangle pushes more than 400 of 500 into the 20-pixel border.
  EXPECT_GT(edges, 400);

  system_ = {};
  // An unknown type or a count of 0 adds nothing.
  Burst(c_, system_, rectangle, 99, 10);
  Burst(c_, system_, rectangle, type, 0);
  EXPECT_TRUE(system_.particles.empty());
}

TEST_F(ParticleEngineTest, StreamsAddParticlesAfterTheUpdateAndBurstsNegativeNumbersByChance) {
  const int32_t type = AddType();
  // A stream of 3 adds three particles each update and -1 adds one with chance 1 in 1, so four in
  // all.
  system_.emitters.push_back({true, 3, {0, 10, 0, 10}, 0, kRegionRectangle, type});
  system_.emitters.push_back({true, -1, {0, 10, 0, 10}, 0, kRegionRectangle, type});
  UpdateSystem(c_, system_);
  ASSERT_EQ(system_.particles.size(), 4u);
  EXPECT_EQ(system_.particles[0].age, 0);  // not moved nor aged yet
}

}  // namespace
}  // namespace qv
