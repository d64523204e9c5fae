#include <gtest/gtest.h>

#include <string>

#include "functions/file_number_formats.h"

using namespace qv;

namespace {

struct Reading {
  double value;
  size_t taken;  // characters read, the one that ended the number included
};

Reading ReadTextReal(const std::string& text) {
  TextFileRealReader reader;
  size_t taken = 0;
  for (char c : text) {
    ++taken;
    if (!reader.Take(c)) break;
  }
  return {reader.Value(), taken};
}

}  // namespace

TEST(TextFileReal, ReadsBlanksSignsDigitsAndEitherDecimalMark) {
  EXPECT_EQ(ReadTextReal(" -12.5abc").value, -12.5);
  EXPECT_EQ(ReadTextReal(" -12.5abc").taken, 7u);  // the "a" is consumed
  EXPECT_EQ(ReadTextReal("0 5").value, 5);          // blanks are skipped while the value is 0
  EXPECT_EQ(ReadTextReal("1 5").value, 1);
  EXPECT_EQ(ReadTextReal("1,25").value, 1.25);
  EXPECT_EQ(ReadTextReal("--3").value, 3);
  EXPECT_EQ(ReadTextReal("0-3").value, -3);  // still 0, so the sign flips
  EXPECT_EQ(ReadTextReal(".5").value, 0.5);
  EXPECT_DOUBLE_EQ(ReadTextReal("1.2.3").value, 1.203);  // a second mark only moves the divisor
  EXPECT_EQ(ReadTextReal("x9").value, 0);
  EXPECT_EQ(ReadTextReal("").value, 0);
}

TEST(TextFileReal, WritesASpaceTheIntegerAndSixDecimalsWhenThereAreAny) {
  EXPECT_EQ(TextFileRealText(3), " 3");
  EXPECT_EQ(TextFileRealText(2.25), " 2.250000");
  EXPECT_EQ(TextFileRealText(0), " 0");
  EXPECT_EQ(TextFileRealText(-3), " -3");
  EXPECT_EQ(TextFileRealText(-0.5), " -0.500000");
  EXPECT_EQ(TextFileRealText(-2.25), " -2.250000");
  EXPECT_EQ(TextFileRealText(0.0000001), " 0");  // below the sixth decimal
  EXPECT_EQ(TextFileRealText(-0.0000001), " 0");
  EXPECT_EQ(TextFileRealText(1e20), " 100000000000000000000");
  EXPECT_EQ(TextFileRealText(12.000002), " 12.000002");
  // The decimals are truncated, not rounded: 12.000001 lies just below itself.
  EXPECT_EQ(TextFileRealText(12.000001), " 12");
}

TEST(IniReal, ReadsFractionsExponentsAndStopsAtAnythingElse) {
  EXPECT_EQ(IniTextToReal("1.5e2"), 150);
  EXPECT_EQ(IniTextToReal("1,5"), 1.5);
  EXPECT_EQ(IniTextToReal("1+5"), 1);
  EXPECT_EQ(IniTextToReal("-2.5E-1"), -0.25);
  EXPECT_DOUBLE_EQ(IniTextToReal("1.2.3"), 1.2);
  EXPECT_EQ(IniTextToReal("12e3e4"), 12000);
  EXPECT_EQ(IniTextToReal("2e1.5"), 20);
  EXPECT_EQ(IniTextToReal(" 7"), 0);
  EXPECT_EQ(IniTextToReal(""), 0);
  EXPECT_EQ(IniTextToReal("1e999"), 0);  // beyond the double range
}

TEST(IniReal, WritesFifteenDigitsWithoutAnExponent) {
  EXPECT_EQ(IniRealText(0), "0");
  EXPECT_EQ(IniRealText(3), "3");
  EXPECT_EQ(IniRealText(-0.25), "-0.25");
  EXPECT_EQ(IniRealText(1.0 / 3), "0.333333333333333");
  EXPECT_EQ(IniRealText(2.0 / 3), "0.666666666666667");
  EXPECT_EQ(IniRealText(1e20), "100000000000000000000");
  EXPECT_EQ(IniRealText(-1e-7), "-0.0000001");
  EXPECT_EQ(IniRealText(123456789.125), "123456789.125");
  EXPECT_EQ(IniRealText(0.1), "0.1");
  // What is written reads back.
  for (double x : {0.1, -2.5, 1e20, 1e-7, 123456.75})
    EXPECT_DOUBLE_EQ(IniTextToReal(IniRealText(x)), x) << x;
}
