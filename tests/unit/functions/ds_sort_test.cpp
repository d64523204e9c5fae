/*
 * Checks SortValues and ComparisonIsStrictWeak. SortValues must give exactly the order
 * ReferenceSort gives, compared as list text so equal but different items show where they went,
 * for every value family, tolerance and direction. ComparisonIsStrictWeak is tried on small sets
 * it must accept or refuse, and a large mixed input checks only the final order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ds_test_values.h"
#include "functions/ds_sort.h"
#include "functions/ds_text.h"

using namespace qv;
using namespace qv::test;

namespace {

// The format's insertion sort, as plainly as it can be written.
void ReferenceSort(std::vector<RValue>& items, bool ascending, double precision) {
  // Each item swaps leftward until its pair stands in order. Ascending swaps only when the left
  // item is greater; descending swaps whenever it is not greater, so equal items also pass each
  // other: descending on two equal items swaps them.
  for (size_t i = 1; i < items.size(); ++i) {
    for (size_t j = i; j >= 1; --j) {
      if ((CompareValues(items[j - 1], items[j], precision) > 0) != ascending) break;
      std::swap(items[j - 1], items[j]);
    }
  }
}

// The exact bytes: equal items that differ (-0 and 0, reals within the tolerance) show
// where they went.
std::string Describe(const std::vector<RValue>& items) { return ListText(DsList{ValueArray(items)}); }

}  // namespace

TEST(DsSort, GivesTheInsertionSortsOrderForEveryFamilyAndDirection) {
  std::mt19937 rng(11);
  for (ValueFamily family :
       {ValueFamily::kSpacedReals, ValueFamily::kCloseReals, ValueFamily::kStrings, ValueFamily::kMixed}) {
    // 0.5 makes many close and integer reals equal, so ties are common.
    for (double precision : {1e-8, 0.0, 0.5}) {
      for (bool ascending : {true, false}) {
        for (int round = 0; round < 40; ++round) {
          std::vector<RValue> items;
          // Each round sorts between 1 and 60 items.
          for (size_t n = 1 + rng() % 60; n > 0; --n) items.push_back(RandomValue(rng, family));
          std::vector<RValue> expected = items;
          ReferenceSort(expected, ascending, precision);
          SortValues(items, ascending, precision);
          ASSERT_EQ(Describe(items), Describe(expected))
              << "family " << int(family) << " precision " << precision << " ascending " << ascending;
        }
      }
    }
  }
}

TEST(DsSort, OrderCheckRefusesCloseRealsAndValuesThatAreNotFinite) {
  auto check = [](std::vector<double> reals, double precision) {
    std::vector<RValue> values;
    for (double r : reals) values.emplace_back(r);
    // A string goes into every set, so each check also compares strings with reals.
    values.push_back(RValue::String("text"));
    std::vector<const RValue*> pointers;
    for (const RValue& v : values) pointers.push_back(&v);
    return ComparisonIsStrictWeak(pointers, precision);
  };
  EXPECT_TRUE(check({3, 1, 2, 1, 3}, 1e-8));
  // 1 and 1 + 5e-9 are within the tolerance of each other, and that alone is refused.
  EXPECT_FALSE(check({1, 1 + 5e-9, 3}, 1e-8));
  // Relative tolerance at precision 0: 1e-12 of the smaller magnitude.
  EXPECT_TRUE(check({1e6, 1e6 + 1e-5}, 0));
  // The gap 1e-7 is below 1e-12 * 1e6 = 1e-6, so these count as close; the 1e-5 gap above is not.
  EXPECT_FALSE(check({1e6, 1e6 + 1e-7}, 0));
  EXPECT_FALSE(check({-3e-13, 3e-13}, 0));
  EXPECT_FALSE(check({1, std::numeric_limits<double>::infinity()}, 1e-8));
  EXPECT_FALSE(check({1, std::nan("")}, 1e-8));
  // A NaN tolerance refuses even well-spaced reals.
  EXPECT_FALSE(check({1, 2}, std::nan("")));
}

TEST(DsSort, SortsOneHundredThousandStringsAndSpacedReals) {
  std::mt19937 rng(5);
  std::vector<RValue> items;
  // Half reals and half strings, each from 1000 values, so duplicates are many.
  for (int i = 0; i < 100000; ++i) items.push_back(i % 2 ? RValue(static_cast<double>(rng() % 1000))
                                                         : RValue::String(std::to_string(rng() % 1000)));
  SortValues(items, false, 1e-8);
  for (size_t i = 1; i < items.size(); ++i) ASSERT_GE(CompareValues(items[i - 1], items[i], 1e-8), 0);
  // Descending puts a string first, so strings compare above reals.
  EXPECT_TRUE(items.front().IsString());
}
