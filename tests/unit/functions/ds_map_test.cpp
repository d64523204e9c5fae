/*
 * Checks DsMap against ReferenceMap, parallel key and value arrays searched by a binary narrowing
 * followed by a linear walk. RunBoth drives one random sequence of adds, deletes, finds, neighbour
 * lookups and counts through both maps, stops at the first differing answer, and compares the full
 * entry order every 97th operation and at the end. Tests vary the key family, the tolerance, the
 * insertion order and whether entries come from Assign, so the map must answer as the reference
 * even where the comparison is not a strict weak ordering or the stored keys are out of order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "ds_test_values.h"
#include "functions/ds_map.h"

using namespace qv;
using namespace qv::test;

namespace {

// The format's map: two plain arrays and its probe over positions.
struct ReferenceMap {
  // Parallel arrays: Add and Delete change both at the same position, so keys[i] always pairs with
  // values[i].
  std::vector<RValue> keys, values;
  // Passed to every comparison; tests set it to whatever tolerance the map is called with.
  double precision = 1e-8;

  int Cmp(int i, const RValue& key) const { return CompareValues(keys[static_cast<size_t>(i)], key, precision); }
  // Halves [lo, hi] while it spans 8 or more positions, then walks forward to the first key not
  // less than key, or returns -1 when none is. On 20 keys the first mid is 9.
  int Lower(const RValue& key) const {
    int lo = 0, hi = static_cast<int>(keys.size()) - 1;
    while (hi - lo >= 8) {
      int mid = (lo + hi) / 2;
      if (Cmp(mid, key) < 0) lo = mid + 1; else hi = mid;
    }
    int i = lo;
    while (i <= hi && Cmp(i, key) < 0) ++i;
    return i > hi ? -1 : i;
  }
  // Mirror of Lower: narrows from the other side, then walks back to the last key not greater than
  // key, or returns -1 when every key is greater.
  int Upper(const RValue& key) const {
    int lo = 0, hi = static_cast<int>(keys.size()) - 1;
    while (hi - lo >= 8) {
      int mid = (lo + hi) / 2;
      if (Cmp(mid, key) > 0) hi = mid - 1; else lo = mid;
    }
    int i = hi;
    while (i >= lo && Cmp(i, key) > 0) --i;
    return i < lo ? -1 : i;
  }
  // With duplicates this is the earliest of the equal keys, because Lower stops at the first.
  int Found(const RValue& key) const {
    int p = Lower(key);
    return p >= 0 && Cmp(p, key) == 0 ? p : -1;
  }
  void Add(const RValue& key, const RValue& value) {
    // Inserting after the last key not greater keeps equal keys in order of adding; when every key
    // is greater, Upper gives -1 and the key goes in at 0.
    auto at = static_cast<size_t>(Upper(key) + 1);
    keys.insert(keys.begin() + static_cast<ptrdiff_t>(at), key);
    values.insert(values.begin() + static_cast<ptrdiff_t>(at), value);
  }
  // Only the first equal key goes; a missing key changes nothing.
  void Delete(const RValue& key) {
    int p = Found(key);
    if (p < 0) return;
    keys.erase(keys.begin() + p);
    values.erase(values.begin() + p);
  }
  std::string Previous(const RValue& key) const {
    int p = Lower(key);
    // The key just before the first one not less than key; when every key is less, the last key.
    int pos = p < 0 ? static_cast<int>(keys.size()) - 1 : p - 1;
    return pos < 0 ? "none" : ValueToText(keys[static_cast<size_t>(pos)]);
  }
  std::string Next(const RValue& key) const {
    // The key after the last one not greater than key, or "none" past the end.
    auto pos = static_cast<size_t>(Upper(key) + 1);
    return pos >= keys.size() ? "none" : ValueToText(keys[pos]);
  }
};

// A null answer prints as "none", the same text the reference uses for no answer.
std::string Text(const RValue* v) { return v ? ValueToText(*v) : "none"; }

std::string Entries(const DsMap& map) {
  std::string out;
  // Entries come out in the map's own order, so comparing texts checks order and not only
  // contents.
  map.ForEach([&](const DsMap::Entry& e) { out += ValueToText(e.key) + "=" + ValueToText(e.value) + " "; });
  return out;
}

std::string Entries(const ReferenceMap& map) {
  std::string out;
  for (size_t i = 0; i < map.keys.size(); ++i) out += ValueToText(map.keys[i]) + "=" + ValueToText(map.values[i]) + " ";
  return out;
}

// Random operations on both maps, comparing every answer and, now and then, the order.
void RunBoth(std::mt19937& rng, ValueFamily family, int operations, DsMap& map, ReferenceMap& ref) {
  for (int op = 0; op < operations; ++op) {
    RValue key = RandomValue(rng, family);
    RValue value(static_cast<double>(op));
    // Three of eight cases add, one deletes, so the maps grow: 6000 operations give about 2250
    // adds against 750 deletes.
    switch (rng() % 8) {
      case 0:
      case 1:
      case 2: map.Add(key, value, ref.precision); ref.Add(key, value); break;
      case 3: {
        map.Delete(key, ref.precision);
        ref.Delete(key);
        break;
      }
      case 4: {
        DsMap::Entry* e = map.Find(key, ref.precision);
        int p = ref.Found(key);
        // Both must find the same value; writing -op through the returned entry then checks that
        // it points into the map's storage.
        ASSERT_EQ(e ? ValueToText(e->value) : "none", p < 0 ? "none" : ValueToText(ref.values[size_t(p)]));
        if (e) {
          e->value = RValue(-op);
          ref.values[size_t(p)] = RValue(-op);
        }
        break;
      }
      case 5: ASSERT_EQ(Text(map.Previous(key, ref.precision)), ref.Previous(key)); break;
      case 6: ASSERT_EQ(Text(map.Next(key, ref.precision)), ref.Next(key)); break;
      default: ASSERT_EQ(map.Count(), static_cast<int32_t>(ref.keys.size())); break;
    }
    // Full comparisons every 97th operation catch a wrong order close to where it arose, not only
    // at the end.
    if (op % 97 == 0) ASSERT_EQ(Entries(map), Entries(ref)) << "after operation " << op;
  }
  ASSERT_EQ(Entries(map), Entries(ref));
}

}  // namespace

TEST(DsMap, AnswersAsTheFormatsProbeOverPositionsForEveryFamily) {
  std::mt19937 rng(3);
  for (ValueFamily family :
       {ValueFamily::kSpacedReals, ValueFamily::kCloseReals, ValueFamily::kStrings, ValueFamily::kMixed}) {
    for (double precision : {1e-8, 0.0}) {
      DsMap map;
      ReferenceMap ref;
      ref.precision = precision;
      // Enough entries for blocks to split, and deletes enough for them to join again.
      RunBoth(rng, family, 6000, map, ref);
      SCOPED_TRACE(int(family));
    }
  }
}

// While real keys stand in order they are searched by blocks; that answers as the probe
// for every tolerance, and a NaN key puts the map back on the probe.
TEST(DsMap, RealKeysInOrderAnswerAsTheProbeForEveryTolerance) {
  std::mt19937 rng(5);
  // A negative, a large and a NaN tolerance are included along with the usual ones.
  for (double precision : {1e-8, 0.0, -1.0, 0.75, std::nan("")}) {
    DsMap map;
    ReferenceMap ref;
    ref.precision = precision;
    RunBoth(rng, ValueFamily::kEdgeReals, 6000, map, ref);
    SCOPED_TRACE(precision);
  }
}

TEST(DsMap, ManyStringKeysInRandomOrderKeepTheFirstOfEqualKeys) {
  std::mt19937 rng(9);
  DsMap map;
  ReferenceMap ref;
  for (int i = 0; i < 5000; ++i) {
    // 5000 adds over 3000 possible names make many duplicate keys.
    RValue key = RValue::String("k" + std::to_string(rng() % 3000));
    map.Add(key, RValue(i), 1e-8);
    ref.Add(key, RValue(i));
  }
  for (int i = 0; i < 3000; ++i) {
    RValue key = RValue::String("k" + std::to_string(i));
    DsMap::Entry* e = map.Find(key, 1e-8);
    int p = ref.Found(key);
    ASSERT_EQ(e ? ValueToText(e->value) : "none", p < 0 ? "none" : ValueToText(ref.values[size_t(p)]));
    // Deleting odd names removes only their first entry, so a later duplicate may remain to be
    // compared at the end.
    if (i % 2) {
      map.Delete(key, 1e-8);
      ref.Delete(key);
    }
  }
  EXPECT_EQ(Entries(map), Entries(ref));
}

// A text may hold its keys in any order; the map then answers as the probe over that
// order does.
TEST(DsMap, KeysReadOutOfOrderAreProbedAsStored) {
  std::mt19937 rng(4);
  for (int round = 0; round < 30; ++round) {
    std::vector<DsMap::Entry> entries;
    ReferenceMap ref;
    for (int i = 0; i < 40; ++i) {
      RValue key = RandomValue(rng, ValueFamily::kMixed);
      entries.push_back({key, RValue(i)});
      ref.keys.push_back(key);
      ref.values.emplace_back(i);
    }
    DsMap map;
    // Assign keeps the entries in the order given; the reference holds the same order, so both
    // probe the same unsorted positions.
    map.Assign(entries);
    RunBoth(rng, ValueFamily::kMixed, 300, map, ref);
  }
}

TEST(DsMap, EqualKeysStandInOrderOfAddingAndDeleteTakesTheFirst) {
  DsMap map;
  RValue key = RValue::String("a");
  map.Add(key, RValue(1), 1e-8);
  map.Add(key, RValue(2), 1e-8);
  map.Add(RValue(5), RValue(3), 1e-8);
  // The real key 5 stands before the string keys even though it was added last.
  EXPECT_EQ(Entries(map), "5=3 a=1 a=2 ");
  EXPECT_EQ(ValueToText(map.Find(key, 1e-8)->value), "1");
  map.Delete(key, 1e-8);
  EXPECT_EQ(ValueToText(map.Find(key, 1e-8)->value), "2");
  // Every key is greater than -1, so Lower gives 0 and there is no previous key.
  EXPECT_EQ(Text(map.Previous(RValue(-1), 1e-8)), "none");
  // No key reaches "zz", so Lower gives -1 and the previous key is the last one.
  EXPECT_EQ(Text(map.Previous(RValue::String("zz"), 1e-8)), "a");
  // Next skips past the last key not greater than 5, landing on the first "a".
  EXPECT_EQ(Text(map.Next(RValue(5), 1e-8)), "a");
}
