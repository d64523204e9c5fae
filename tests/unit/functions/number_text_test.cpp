/*
 * Tests turning reals into text. RealToText writes integral values without decimals and all other
 * values with two. FormatFixed writes a chosen number of decimals, rounds exact halves away from
 * zero, and on failure returns false without touching its output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "script/number_text.h"

using namespace qv;

namespace {

// The marker makes a call that writes nothing show up as "<failed>" instead of an empty string.
std::string Fixed(double x, int64_t decimals) {
  std::string out = "<failed>";
  FormatFixed(x, decimals, out);
  return out;
}

}  // namespace

TEST(NumberText, StringOfARealIsIntegralOrTwoDecimals) {
  struct Case {
    double in;
    const char* out;
  };
  // 2.675 and 0.995 are stored just below the half, so they round down, while 99.999 carries into
  // "100.00". -2^63 is still written but 2^63 gives ERROR, and negative values that round to zero
  // lose their sign.
  for (Case c : {Case{3, "3"}, {-7, "-7"}, {-0.0, "0"}, {1.5, "1.50"}, {0.125, "0.13"}, {-0.125, "-0.13"},
                 {-2.333, "-2.33"}, {0.1 + 0.2, "0.30"}, {2.675, "2.67"},  // 2.675 is stored just below
                 {0.995, "0.99"}, {9.995, "9.99"}, {99.999, "100.00"}, {-0.001, "0.00"}, {0.005, "0.01"},
                 {1e15 + 0.5, "1000000000000000.50"}, {9007199254740992.0, "9007199254740992"},
                 {-9223372036854775808.0, "-9223372036854775808"}, {9223372036854775808.0, "ERROR"},
                 {1e300, "ERROR"}, {5e-324, "0.00"}}) {
    EXPECT_EQ(RealToText(c.in), c.out) << c.in;
  }
}

TEST(NumberText, FixedNotationRoundsExactHalvesAwayFromZero) {
  struct Case {
    double in;
    int64_t decimals;
    const char* out;
  };
  // A negative count of decimals acts as zero. With 20 decimals, 0.1 shows the digits of the
  // stored binary value.
  for (Case c : {Case{3.14159, 3, "3.142"}, {2.5, 0, "3"}, {3.5, 0, "4"}, {-2.5, 0, "-3"}, {0.5, 0, "1"},
                 {0.25, 1, "0.3"}, {0.375, 2, "0.38"}, {9.5, 0, "10"}, {-99.5, 0, "-100"}, {0.4, 0, "0"},
                 {-0.4, 0, "0"}, {7, -3, "7"}, {1.25, 5, "1.25000"}, {0.1, 20, "0.10000000000000000555"}}) {
    EXPECT_EQ(Fixed(c.in, c.decimals), c.out) << c.in << " with " << c.decimals;
  }
  EXPECT_EQ(Fixed(1, 1100), "1." + std::string(1100, '0'));
  // The smallest double has 1074 decimals; its last one is never a halfway case.
  std::string tiny = Fixed(5e-324, 1075);
  // 1077 is "0." plus 1075 decimals. The trailing "6250" shows the 1075th decimal is a zero that
  // was written out, not rounded.
  EXPECT_EQ(tiny.size(), 1077u);
  EXPECT_EQ(tiny.substr(tiny.size() - 4), "6250");
}

TEST(NumberText, FixedNotationRefusesWhatCannotBeText) {
  std::string out = "unchanged";
  EXPECT_FALSE(FormatFixed(INFINITY, 2, out));
  EXPECT_FALSE(FormatFixed(NAN, 2, out));
  // 2^40 decimals are refused, even for a value as plain as 1.
  EXPECT_FALSE(FormatFixed(1, int64_t(1) << 40, out));
  EXPECT_EQ(out, "unchanged");
}
