#pragma once
// A map: entries in ascending key order, found by the format's own binary-then-linear
// probe over positions, so equal keys and keys within the tolerance behave as stored.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "functions/ds_blocked_index.h"
#include "functions/ds_value.h"

namespace qv {

class DsMap {
 public:
  struct Entry {
    RValue key;
    RValue value;
  };

  int32_t Count() const { return order_.Size(); }
  // Inserts after every entry whose key is less than or equal to the key.
  void Add(const RValue& key, const RValue& value, double precision);
  // The first entry whose key equals the key, or nullptr.
  Entry* Find(const RValue& key, double precision);
  void Delete(const RValue& key, double precision);
  // The greatest key less than the key, the smallest greater one; nullptr when none.
  const RValue* Previous(const RValue& key, double precision) const;
  const RValue* Next(const RValue& key, double precision) const;
  const Entry& At(int32_t pos) const { return pool_[static_cast<size_t>(order_.At(pos))]; }

  void Clear();
  // Takes the entries as they stand, in any order.
  void Assign(std::vector<Entry> entries);
  // Calls f(entry) in position order.
  template <class F>
  void ForEach(F f) const {
    for (size_t b = 0; b < order_.BlockCount(); ++b)
      for (int32_t handle : order_.Block(b)) f(pool_[static_cast<size_t>(handle)]);
  }

 private:
  const RValue& KeyAt(int32_t pos) const { return At(pos).key; }
  // The format's probe: the first position whose key is not less than the key, the last
  // whose key is not greater; -1 when none.
  int32_t LowerBound(const RValue& key, double precision) const;
  int32_t UpperBound(const RValue& key, double precision) const;
  // The first position where `after` holds, for a predicate false then true over the
  // positions; Count() when it never holds.
  template <class After>
  int32_t FirstWhere(After after) const;
  int32_t NewHandle(Entry entry);
  void RebuildSearchState();
  // Whether the entry at pos and the next one stand as ordered reals require.
  bool RealsInOrderAt(int32_t pos) const;

  std::vector<Entry> pool_;
  std::vector<int32_t> free_;
  BlockedIndex order_;
  // While every real key stands before every string key and the strings are in order,
  // a probe for a string meets a monotone predicate: any search finds what the probe
  // finds, and the first entry of each string key can be looked up by its text.
  bool strings_ordered_ = true;
  struct HashedText {
    std::string_view text;
    size_t hash;
    bool operator==(const HashedText& other) const { return text == other.text; }
  };
  struct HashOf {
    size_t operator()(const HashedText& t) const { return t.hash; }
  };
  // A string key's text with its hash. The last string asked about keeps its hash (and
  // stays alive, so that its address names it alone): one key is often looked up
  // several times in a row, as in exists, find, then replace.
  HashedText Hashed(const RValue& key);
  std::unordered_map<HashedText, int32_t, HashOf> first_of_string_;
  // While no real key is NaN, the reals stand in order and before every string, a probe
  // for a real meets a monotone predicate too (the tolerance only widens equality around
  // the key), so any search finds what the probe finds.
  bool reals_ordered_ = true;
  RValue last_key_;
  size_t last_hash_ = 0;
};

}  // namespace qv
