/*
 * Tests a strict decimal parser. It accepts blanks around a number with an optional sign, digits,
 * an optional point and an optional exponent. Anything else fails, including commas, hex, inf,
 * nan, an embedded NUL and values beyond the double range. Empty or blank-only text reads as 0,
 * and underflow reads as 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "functions/real_text_parser.h"

using namespace qv;

TEST(RealTextParser, ReadsPlainDecimalNumbers) {
  // This is the largest finite double written out in full, so it must read without being taken as
  // an overflow.
  const std::string largest = "17976931348623157" + std::string(292, '0');
  struct Case {
    const char* in;
    double out;
  };
  for (Case c : {Case{" 12.5 ", 12.5}, {"1e3", 1000}, {"-4", -4}, {"+4", 4}, {"3.", 3}, {".5", 0.5},
                 {"2.5E-2", 0.025}, {"1e+2", 100}, {"\t7\r\n", 7}, {"", 0}, {"  \x01 ", 0},
                 {"0.1", 0.1}, {"1e-400", 0}, {"-0", -0.0}, {"00012", 12},
                 {"1e-99999999999999999999", 0}, {"0e99999999999", 0},
                 {largest.c_str(), 1.7976931348623157e308}}) {
    // The start value would show if the parser reported success without storing a result.
    double got = -123;
    EXPECT_TRUE(ParseRealText(c.in, got)) << c.in;
    EXPECT_EQ(got, c.out) << c.in;
  }
}

TEST(RealTextParser, RefusesEverythingElse) {
  for (const char* bad : {"abc", "1,5", "1 000", "0x10", "inf", "nan", "-", ".", "e5", "1e", "1e+", "--1",
                          "+-1", "1.2.3", "12abc", "1e400", "- 1", "1_000", "\xb2", "1e99999999999999999999"}) {
    double got = -123;
    EXPECT_FALSE(ParseRealText(bad, got)) << bad;
  }
  double got;
  // The length is given so the NUL stays inside the string. The "2" after it must not be ignored.
  EXPECT_FALSE(ParseRealText(std::string("1\0" "2", 3), got));
}
