#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ds_test_values.h"
#include "functions/ds_sort.h"

using namespace qv;
using namespace qv::test;

namespace {

// The format's insertion sort, as plainly as it can be written.
void ReferenceSort(std::vector<DsValue>& items, bool ascending, double precision) {
  for (size_t i = 1; i < items.size(); ++i) {
    for (size_t j = i; j >= 1; --j) {
      if ((CompareValues(items[j - 1].value, items[j].value, precision) > 0) != ascending) break;
      std::swap(items[j - 1], items[j]);
    }
  }
}

// Each item carries its first position in its unused part, so any reordering of equal
// items shows.
std::vector<DsValue> Tagged(std::mt19937& rng, ValueFamily family, size_t n) {
  std::vector<DsValue> items;
  for (size_t i = 0; i < n; ++i) {
    DsValue v(RandomValue(rng, family));
    v.unused = v.value.IsReal() ? RValue::String(std::to_string(i)) : RValue(static_cast<double>(i));
    items.push_back(v);
  }
  return items;
}

std::string Describe(const std::vector<DsValue>& items) {
  std::string out;
  for (const DsValue& v : items) {
    out += ValueToText(v.value) + "#" + (v.value.IsReal() ? std::string(v.unused.Str()) : ValueToText(v.unused)) + " ";
  }
  return out;
}

}  // namespace

TEST(DsSort, GivesTheInsertionSortsOrderForEveryFamilyAndDirection) {
  std::mt19937 rng(11);
  for (ValueFamily family :
       {ValueFamily::kSpacedReals, ValueFamily::kCloseReals, ValueFamily::kStrings, ValueFamily::kMixed}) {
    for (double precision : {1e-8, 0.0, 0.5}) {
      for (bool ascending : {true, false}) {
        for (int round = 0; round < 40; ++round) {
          std::vector<DsValue> items = Tagged(rng, family, 1 + rng() % 60);
          std::vector<DsValue> expected = items;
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
    values.push_back(RValue::String("text"));
    std::vector<const RValue*> pointers;
    for (const RValue& v : values) pointers.push_back(&v);
    return ComparisonIsStrictWeak(pointers, precision);
  };
  EXPECT_TRUE(check({3, 1, 2, 1, 3}, 1e-8));
  EXPECT_FALSE(check({1, 1 + 5e-9, 3}, 1e-8));
  // Relative tolerance at precision 0: 1e-12 of the smaller magnitude.
  EXPECT_TRUE(check({1e6, 1e6 + 1e-5}, 0));
  EXPECT_FALSE(check({1e6, 1e6 + 1e-7}, 0));
  EXPECT_FALSE(check({-3e-13, 3e-13}, 0));
  EXPECT_FALSE(check({1, std::numeric_limits<double>::infinity()}, 1e-8));
  EXPECT_FALSE(check({1, std::nan("")}, 1e-8));
  EXPECT_FALSE(check({1, 2}, std::nan("")));
}

TEST(DsSort, SortsOneHundredThousandStringsAndSpacedReals) {
  std::mt19937 rng(5);
  std::vector<DsValue> items;
  for (int i = 0; i < 100000; ++i) items.emplace_back(i % 2 ? RValue(static_cast<double>(rng() % 1000))
                                                            : RValue::String(std::to_string(rng() % 1000)));
  SortValues(items, false, 1e-8);
  for (size_t i = 1; i < items.size(); ++i) ASSERT_GE(CompareValues(items[i - 1], items[i], 1e-8), 0);
  EXPECT_TRUE(items.front().value.IsString());
}
