/*
 * Compares RoundHalfEven and RoundSaturate with std::nearbyint, which rounds ties to even in the
 * default rounding mode, over chosen edge values and a generated sweep.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/numbers.h"

namespace qv {
namespace {

// The rounding without a library call must agree with the library's everywhere: ties,
// the ends of the range where the trick stops, infinities and NaN.
TEST(NumbersTest, RoundHalfEvenMatchesLibrary) {
  // From 2^52 upward every double is an integer, so those cases must come back unchanged.
  const double big = 4503599627370496.0;  // 2^52
  const double cases[] = {0.0,         -0.0,        0.5,         1.5,        2.5,         -0.5,
                          -1.5,        -2.5,        0.49999999999999994,     -0.49999999999999994,
                          1e-300,      -1e-300,     123.456,     -123.456,   2147483646.5, 2147483647.5,
                          -2147483648.5, -2147483649.5, big - 0.5, big - 1.5, -big + 0.5, -big + 1.5,
                          big,         -big,        big + 1,     -big - 1,   9007199254740993.0, 1e300,
                          -1e300,      std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min(),
                          2147483647.0, 2147483646.9, -2147483647.0, -2147483647.5, -2147483648.0,
                          -2147483647.9, 4294967296.5, -4294967296.5, -0.4, -0.25};
  for (double v : cases) {
    const double want = std::nearbyint(v), got = RoundHalfEven(v);
    EXPECT_EQ(want, got) << v;
    EXPECT_EQ(std::signbit(want), std::signbit(got)) << v;  // -0.4 gives -0
    // The expected value is clamped before the cast: 2147483647.5 rounds to the even 2147483648,
    // which gives INT32_MAX.
    const int32_t saturated =
        want >= 2147483647.0 ? INT32_MAX : want <= -2147483648.0 ? INT32_MIN : int32_t(want);
    EXPECT_EQ(RoundSaturate(v), saturated) << v;
  }
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
  EXPECT_EQ(RoundSaturate(std::nan("")), 0);
  for (int i = -4000; i <= 4000; ++i) {
    // Steps of 1/8 hit a tie at every odd multiple of 0.5. The i % 7 term adds offsets between
    // -6e6 and 6e6, which stay inside int32.
    const double v = i / 8.0 + 1e6 * (i % 7);
    EXPECT_EQ(RoundHalfEven(v), std::nearbyint(v)) << v;
    EXPECT_EQ(RoundSaturate(v), int32_t(std::nearbyint(v))) << v;
  }
}

}  // namespace
}  // namespace qv
