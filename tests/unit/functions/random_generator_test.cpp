/*
 * Tests a 32-bit linear congruential generator. Every draw first advances the state, which Seed
 * returns. NextReal gives that state divided by 2^32, so it lies in [0, 1). NextBelow scales the
 * state into the bound; a negative bound gives values from that bound, exclusive, up to 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "base/random_generator.h"

using namespace qv;

TEST(RandomGenerator, FollowsTheLinearCongruentialRule) {
  RandomGenerator g;
  g.SetSeed(1);
  // Each value is the state after the draw, and the real drawn is that same state over 2^32.
  for (uint32_t expected : {134775814u, 3698175007u, 870078620u, 1172187917u, 2884733762u}) {
    double real = g.NextReal();
    EXPECT_EQ(g.Seed(), expected);
    EXPECT_EQ(real, expected / 4294967296.0);
  }
}

TEST(RandomGenerator, IntegerDrawIsTheHighHalfOfTheProduct) {
  RandomGenerator g;
  g.SetSeed(12345);
  for (int64_t expected : {3, 2, 0, 5, 6}) EXPECT_EQ(g.NextBelow(10), expected);

  // The largest state gives the top of the range, never n itself.
  g.SetSeed(0x4d60ae66u);  // the next state is 2^32 - 1
  // The next state, 2^32 - 1, times 7 over 2^32 is just under 7, so the draw gives 6.
  EXPECT_EQ(g.NextBelow(7), 6);
  EXPECT_EQ(g.Seed(), 0xffffffffu);
}

TEST(RandomGenerator, DrawsStayInRangeForEveryKindOfBound) {
  RandomGenerator g;
  g.SetSeed(7);
  std::set<int64_t> small;
  for (int i = 0; i < 200; ++i) small.insert(g.NextBelow(3));
  EXPECT_EQ(small, (std::set<int64_t>{0, 1, 2}));
  std::set<int64_t> mirrored;
  for (int i = 0; i < 200; ++i) mirrored.insert(g.NextBelow(-3));
  EXPECT_EQ(mirrored, (std::set<int64_t>{-2, -1, 0}));
  for (int i = 0; i < 50; ++i) EXPECT_EQ(g.NextBelow(0), 0);
  // Bounds beyond 32 bits, up to INT64_MAX and down to INT64_MIN + 1, still keep every draw inside
  // the range.
  for (int64_t n : {int64_t(1) << 40, INT64_MAX, INT64_MIN + 1}) {
    for (int i = 0; i < 50; ++i) {
      int64_t v = g.NextBelow(n);
      EXPECT_TRUE(n > 0 ? (v >= 0 && v < n) : (v <= 0 && v > n)) << n << " gave " << v;
    }
  }
}
