/*
 * Checks DsPriority's extreme searches, value lookup, removal and copying against
 * ReferencePriority, two parallel arrays scanned from the first position. The random test compares
 * returned positions rather than values, so the queue must keep each entry at the position the
 * reference has, including after Remove fills a hole with the last entry. The tolerance changes
 * while the queue holds entries, and copy round trips run between operations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ds_test_values.h"
#include "functions/ds_priority.h"

using namespace qv;
using namespace qv::test;

namespace {

// The format's priority queue: two arrays, scanned from the first position.
struct ReferencePriority {
  std::vector<RValue> values, priorities;

  // sign 1 finds the greatest priority and -1 the least; only a strictly better entry replaces
  // best, so ties keep the earliest position. Empty gives -1.
  int Extreme(double precision, int sign) const {
    if (values.empty()) return -1;
    int best = 0;
    for (int i = 1; i < static_cast<int>(values.size()); ++i)
      if (CompareValues(priorities[size_t(i)], priorities[size_t(best)], precision) * sign > 0) best = i;
    return best;
  }
  // The last entry is copied into pos and then popped; for the last position this copies it onto
  // itself and removes it.
  void Remove(int pos) {
    values[size_t(pos)] = values.back();
    priorities[size_t(pos)] = priorities.back();
    values.pop_back();
    priorities.pop_back();
  }
};

std::string Entries(const DsPriority& p) {
  std::string out;
  for (int32_t i = 0; i < p.Count(); ++i) out += ValueToText(p.ValueAt(i)) + ":" + ValueToText(p.PriorityAt(i)) + " ";
  return out;
}

std::string Entries(const ReferencePriority& p) {
  std::string out;
  for (size_t i = 0; i < p.values.size(); ++i) out += ValueToText(p.values[i]) + ":" + ValueToText(p.priorities[i]) + " ";
  return out;
}

}  // namespace

TEST(DsPriority, FindsTheExtremesAsTheScanDoesForEveryFamily) {
  std::mt19937 rng(8);
  for (ValueFamily family :
       {ValueFamily::kSpacedReals, ValueFamily::kCloseReals, ValueFamily::kStrings, ValueFamily::kMixed}) {
    DsPriority queue;
    ReferencePriority ref;
    double precision = 1e-8;
    for (int op = 0; op < 5000; ++op) {
      RValue priority = RandomValue(rng, family);
      RValue value(static_cast<double>(op % 50));
      switch (rng() % 9) {
        case 0:
        case 1:
        case 2:
          queue.Add(value, priority);
          ref.values.push_back(value);
          ref.priorities.push_back(priority);
          break;
        case 3:
        case 4: {
          int sign = rng() % 2 ? 1 : -1;
          // Positions are compared, so any tie must be broken towards the first stored, as the
          // scan does.
          int32_t pos = sign > 0 ? queue.MaxPosition(precision) : queue.MinPosition(precision);
          ASSERT_EQ(pos, ref.Extreme(precision, sign)) << Entries(ref);
          // The found extreme is removed two times in three.
          if (pos >= 0 && rng() % 3) {
            queue.Remove(pos);
            ref.Remove(pos);
          }
          break;
        }
        case 5: {
          // value is op % 50, so only 50 distinct values exist and FindValue often finds one.
          int32_t pos = queue.FindValue(value, precision);
          if (pos >= 0) {
            queue.ChangePriority(pos, priority);
            ref.priorities[size_t(pos)] = priority;
          }
          break;
        }
        case 6: {
          int32_t pos = queue.FindValue(value, precision);
          if (pos >= 0) {
            queue.Remove(pos);
            ref.Remove(pos);
          }
          break;
        }
        case 7:
          // The tolerance changes under a filled queue.
          precision = rng() % 2 ? 1e-8 : (rng() % 2 ? 0.0 : 1.5);
          break;
        default: {
          // Copying out and assigning back must leave the queue's answers and order as before.
          DsPriority copy = queue;
          queue = copy;
          break;
        }
      }
      ASSERT_EQ(queue.Count(), static_cast<int32_t>(ref.values.size()));
    }
    EXPECT_EQ(Entries(queue), Entries(ref));
  }
}

TEST(DsPriority, EqualLeastPrioritiesGiveTheFirstStored) {
  DsPriority queue;
  queue.Add(RValue(10), RValue(2));
  queue.Add(RValue(11), RValue(1));
  queue.Add(RValue(12), RValue(1));
  queue.Add(RValue(13), RValue(2));
  // Priorities 2, 1, 1, 2: the least ties at positions 1 and 2 and gives 1; the greatest ties at 0
  // and 3 and gives 0.
  EXPECT_EQ(queue.MinPosition(1e-8), 1);
  EXPECT_EQ(queue.MaxPosition(1e-8), 0);
  queue.Remove(1);
  // The last entry moved into the hole.
  EXPECT_EQ(Entries(queue), "10:2 13:2 12:1 ");
}

TEST(DsPriority, ReadPrioritiesThatAreNotFiniteAreScanned) {
  DsPriority queue;
  // The queue must answer as the scan does, whatever the comparison makes of infinity and NaN.
  queue.Assign({RValue(1), RValue(2), RValue(3)},
               {RValue(std::numeric_limits<double>::infinity()), RValue(std::nan("")), RValue(-1)});
  ReferencePriority ref{{RValue(1), RValue(2), RValue(3)},
                        {RValue(std::numeric_limits<double>::infinity()), RValue(std::nan("")), RValue(-1)}};
  EXPECT_EQ(queue.MinPosition(1e-8), ref.Extreme(1e-8, -1));
  EXPECT_EQ(queue.MaxPosition(1e-8), ref.Extreme(1e-8, 1));
}
