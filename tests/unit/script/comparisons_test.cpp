/*
 * Checks that every form a comparison takes gives the same answer. The forms are the general
 * ApplyRealBinary result, the FastRealOp template, the bounds from ComparisonBounds and the
 * CountingTest used by loops. All are tried over differences around zero and both compare
 * tolerances. A second test checks the inline CompareTexts against CompareStrings on texts of
 * differing order and length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "script/compare_texts.h"
#include "script/exec_counting_loop.h"
#include "script/exec_real_ops.h"
#include "script/operators.h"

using namespace qv;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The differences where a comparison's answer may turn: around 0 and both tolerances.
std::vector<double> EdgeDifferences() {
  // Extremes, infinities and NaN, then each tolerance with the doubles on either side of it, so
  // every side of a tolerance edge is tried.
  std::vector<double> out = {0.0, -0.0, 1.0, -1.0, 1e300, -1e300, kInf, -kInf, std::nan("")};
  for (double e : {kCompareEpsilon, -kCompareEpsilon}) {
    out.push_back(e);
    out.push_back(std::nextafter(e, kInf));
    out.push_back(std::nextafter(e, -kInf));
  }
  return out;
}

}  // namespace

// Loops, range tests and operators each take a comparison in their own form; every form
// must answer as the operator itself for every difference.
TEST(Comparisons, EveryFormAnswersAsTheOperator) {
  for (int32_t op : {tok::kLess, tok::kLessEqual, tok::kGreater, tok::kGreaterEqual, tok::kEqual, tok::kAssign,
                     tok::kNotEqual}) {
    ASSERT_TRUE(IsComparisonOperator(op)) << op;
    double low = 0, high = 0;
    ASSERT_TRUE(ComparisonBounds(op, low, high)) << op;
    // ComparisonRange is true for every operator except not-equal, whose true answers lie outside
    // the bounds.
    EXPECT_EQ(ComparisonRange(op, low, high), op != tok::kNotEqual) << op;
    CountingTest test;
    ASSERT_TRUE(CountingTestOf(op, test)) << op;
    for (double d : EdgeDifferences()) {
      double general = -1;
      // With 0 as the right operand, d is the difference being compared; general comes back as 1.0
      // when the comparison holds.
      ASSERT_EQ(ApplyRealBinary(op, d, 0.0, general), nullptr) << op << " " << d;
      const bool expected = general == 1.0;
      double fast = -1;
      WithOperator(op, [&]<int32_t Op>() { FastRealOp<Op>(d, 0.0, fast); });
      EXPECT_EQ(fast, general) << op << " " << d;
      const bool inside = d >= low && d <= high;
      // Not-equal holds outside the bounds, except that NaN makes it false as well.
      EXPECT_EQ(op == tok::kNotEqual ? !inside && !std::isnan(d) : inside, expected) << op << " " << d;
      // In the loop form, scale times d, or times |d| when magnitude is set, falls below the
      // threshold exactly when the operator holds.
      const double x = test.scale * (test.magnitude ? std::fabs(d) : d);
      EXPECT_EQ(x < test.threshold, expected) << op << " " << d;
    }
  }
  for (int32_t op : {tok::kPlus, tok::kBitAnd, tok::kAnd}) {
    double low, high;
    CountingTest test;
    // Non-comparison operators are refused by all three lookups.
    EXPECT_FALSE(IsComparisonOperator(op) || ComparisonBounds(op, low, high) || CountingTestOf(op, test)) << op;
  }
}

// The inline text comparisons against the general one, on orders and lengths that differ.
TEST(Comparisons, TextsCompareAsTheGeneralOperator) {
  // The texts include the empty text, prefixes, equal-length texts that differ only in the last
  // letter, and "B" against lowercase letters.
  const std::string texts[] = {"", "a", "b", "ab", "abc", "abd", "abcdefghijkl", "abcdefghijkm", "B"};
  for (const std::string& l : texts) {
    for (const std::string& r : texts) {
      for (int32_t op : {tok::kLess, tok::kLessEqual, tok::kGreater, tok::kGreaterEqual, tok::kEqual, tok::kAssign,
                         tok::kNotEqual}) {
        const double inline_answer =
            WithComparison(op, [&]<class C>() { return CompareTexts<C::kOp>(l, r); }, [] { return -1.0; });
        EXPECT_EQ(inline_answer, CompareStrings(op, l, r)) << op << " '" << l << "' '" << r << "'";
      }
    }
  }
}
