/*
 * Keeps map entries in a pool under stable handles, while order_ lists those handles by position.
 * Lookups use a probe that halves the range and then walks it, so with unordered keys its answer
 * depends on the exact midpoints visited. While strings_ordered_ or reals_ordered_ holds for the
 * key's kind, FirstWhere's block search replaces the probe, and string finds go through
 * first_of_string_. Add and Delete keep pool, free_, order_ and that search state in step; Assign
 * rebuilds the flags from scratch.
 */
#include "functions/ds_map.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qv {

namespace {

// Below this many positions the probe walks instead of halving.
constexpr int32_t kLinearSpan = 8;

// Eight bytes at a time, each word mixed in by a multiply and a shift: short keys, the
// usual kind, take a few instructions.
size_t HashText(std::string_view text) {
  // The length is mixed into the seed, so texts whose tail words pack alike, such as "ab" and
  // "ab\0", still start apart.
  constexpr uint64_t kMultiplier = 0xbf58476d1ce4e5b9ull;
  uint64_t h = 0x9e3779b97f4a7c15ull ^ text.size();
  const char* p = text.data();
  size_t n = text.size();
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    h = (h ^ word) * kMultiplier;
    h ^= h >> 31;
  }
  if (n > 0) {
    uint64_t word = 0;
    // Tail bytes go in by position, through unsigned char so a byte above 0x7f sets only its own
    // eight bits.
    for (size_t i = 0; i < n; ++i) word |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    h = (h ^ word) * kMultiplier;
    h ^= h >> 31;
  }
  h *= 0x94d049bb133111ebull;
  return static_cast<size_t>(h ^ (h >> 32));
}

}  // namespace

// Narrows to the first block whose last key already satisfies `after`, then searches inside it.
// For example, blocks [1,3] and [5,7] with after = k >= 5 give block 1, offset 0, position 2. The
// result is right only when `after` is monotone over all positions.
template <class After>
int32_t DsMap::FirstWhere(After after) const {
  size_t lo = 0, hi = order_.BlockCount();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (after(pool_[static_cast<size_t>(order_.Block(mid).back())].key)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  if (lo == order_.BlockCount()) return Count();
  std::span<const int32_t> block = order_.Block(lo);
  auto it = std::partition_point(block.begin(), block.end(),
                                 [&](int32_t h) { return !after(pool_[static_cast<size_t>(h)].key); });
  return order_.BlockStart(lo) + static_cast<int32_t>(it - block.begin());
}

// In the ordered case this is the first key comparing >= 0, with Count() turned into -1. Otherwise
// the range halves while it spans 8 or more positions and is then walked. With 20 entries and
// KeyAt(9) less than the key, mid 9 gives lo 10, mid 14 may give hi 14, and 10..14 are walked.
int32_t DsMap::LowerBound(const RValue& key, double precision) const {
  if (key.IsString() ? strings_ordered_ : reals_ordered_) {
    int32_t p = FirstWhere([&](const RValue& k) { return CompareValues(k, key, precision) >= 0; });
    return p == Count() ? -1 : p;
  }
  int32_t lo = 0, hi = Count() - 1;
  while (hi - lo >= kLinearSpan) {
    int32_t mid = (lo + hi) / 2;
    if (CompareValues(KeyAt(mid), key, precision) < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  for (int32_t i = lo; i <= hi; ++i) {
    if (CompareValues(KeyAt(i), key, precision) >= 0) return i;
  }
  return -1;
}

// FirstWhere gives the first greater key, so minus one is the last key not greater, and 0 becomes
// -1. In the probe, lo = mid still advances, because mid exceeds lo whenever the span is at least
// 8.
int32_t DsMap::UpperBound(const RValue& key, double precision) const {
  if (key.IsString() ? strings_ordered_ : reals_ordered_) {
    return FirstWhere([&](const RValue& k) { return CompareValues(k, key, precision) > 0; }) - 1;
  }
  int32_t lo = 0, hi = Count() - 1;
  while (hi - lo >= kLinearSpan) {
    int32_t mid = (lo + hi) / 2;
    if (CompareValues(KeyAt(mid), key, precision) > 0) {
      hi = mid - 1;
    } else {
      lo = mid;
    }
  }
  for (int32_t i = hi; i >= lo; --i) {
    if (CompareValues(KeyAt(i), key, precision) <= 0) return i;
  }
  return -1;
}

// A hit needs the same data pointer and length; equal text in another buffer is simply hashed
// again.
DsMap::HashedText DsMap::Hashed(const RValue& key) {
  std::string_view text = key.Str();
  std::string_view last = last_key_.Str();
  if (text.data() != last.data() || text.size() != last.size()) {
    last_hash_ = HashText(text);
    last_key_ = key;
  }
  return {text, last_hash_};
}

int32_t DsMap::NewHandle(Entry entry) {
  if (free_.empty()) {
    pool_.push_back(std::move(entry));
    return static_cast<int32_t>(pool_.size() - 1);
  }
  int32_t handle = free_.back();
  free_.pop_back();
  pool_[static_cast<size_t>(handle)] = std::move(entry);
  return handle;
}

void DsMap::Add(const RValue& key, const RValue& value, double precision) {
  // One past the last key not greater, so equal keys keep insertion order. The pool's own copy is
  // the one hashed below, so the view the hash map keeps points into the stored entry.
  int32_t pos = UpperBound(key, precision) + 1;
  int32_t handle = NewHandle(Entry{key, value});
  order_.Insert(pos, handle);
  // Only the pairs (pos-1, pos) and (pos, pos+1) can have changed. Once false, the flag stays
  // false until RebuildSearchState or Clear.
  if (reals_ordered_ && !(RealsInOrderAt(pos - 1) && RealsInOrderAt(pos))) reals_ordered_ = false;
  // Equal keys stand before the new one, so the first of its text stays the first.
  if (key.IsString() && strings_ordered_)
    first_of_string_.try_emplace(Hashed(pool_[static_cast<size_t>(handle)].key), handle);
}

DsMap::Entry* DsMap::Find(const RValue& key, double precision) {
  if (key.IsString() && strings_ordered_) {
    auto it = first_of_string_.find(Hashed(key));
    return it == first_of_string_.end() ? nullptr : &pool_[static_cast<size_t>(it->second)];
  }
  int32_t p = LowerBound(key, precision);
  if (p < 0 || CompareValues(KeyAt(p), key, precision) != 0) return nullptr;
  return &pool_[static_cast<size_t>(order_.At(p))];
}

// Removes only the first entry equal to the key. The hash entry is erased while gone still holds
// its text, and the entry now at p becomes first of that text if it matches exactly.
void DsMap::Delete(const RValue& key, double precision) {
  int32_t p = LowerBound(key, precision);
  if (p < 0 || CompareValues(KeyAt(p), key, precision) != 0) return;
  int32_t handle = order_.At(p);
  Entry& gone = pool_[static_cast<size_t>(handle)];
  if (gone.key.IsString() && strings_ordered_) {
    first_of_string_.erase(Hashed(gone.key));
    order_.Erase(p);
    if (p < Count() && KeyAt(p).IsString() && KeyAt(p).Str() == gone.key.Str())
      first_of_string_.emplace(Hashed(KeyAt(p)), order_.At(p));
  } else {
    order_.Erase(p);
  }
  gone = Entry{};
  free_.push_back(handle);
}

// p is the first key not less; the answer is the key before it, or the last key when p is -1. With
// keys 1,3,5, key 4 gives 3 and key 0 gives nullptr.
const RValue* DsMap::Previous(const RValue& key, double precision) const {
  int32_t p = LowerBound(key, precision);
  int32_t pos = p < 0 ? Count() - 1 : p - 1;
  return pos < 0 ? nullptr : &At(pos).key;
}

const RValue* DsMap::Next(const RValue& key, double precision) const {
  int32_t pos = UpperBound(key, precision) + 1;
  return pos >= Count() ? nullptr : &At(pos).key;
}

// A negative pos counts as ordered, so Add at position 0 needs no special case; a NaN fails even
// as the last key.
bool DsMap::RealsInOrderAt(int32_t pos) const {
  if (pos < 0) return true;
  const RValue& a = KeyAt(pos);
  if (a.IsReal() && std::isnan(a.Real())) return false;
  if (pos + 1 >= Count()) return true;
  const RValue& b = KeyAt(pos + 1);
  if (a.IsString()) return b.IsString();
  return b.IsString() || a.Real() <= b.Real();
}

void DsMap::Clear() {
  pool_.clear();
  free_.clear();
  order_.Clear();
  first_of_string_.clear();
  strings_ordered_ = true;
  reals_ordered_ = true;
}

void DsMap::Assign(std::vector<Entry> entries) {
  Clear();
  pool_ = std::move(entries);
  for (size_t i = 0; i < pool_.size(); ++i) order_.Insert(static_cast<int32_t>(i), static_cast<int32_t>(i));
  RebuildSearchState();
}

// Reals are checked pairwise until the first break. Strings stay ordered only if no real follows a
// string and each string is not less than the one before. first_of_string_ is filled only then,
// and try_emplace keeps each text's earliest position.
void DsMap::RebuildSearchState() {
  first_of_string_.clear();
  strings_ordered_ = true;
  reals_ordered_ = true;
  for (int32_t pos = 0; pos < Count() && reals_ordered_; ++pos) reals_ordered_ = RealsInOrderAt(pos);
  const RValue* last_string = nullptr;
  ForEach([&](const Entry& e) {
    const RValue& k = e.key;
    if (k.IsReal()) {
      if (last_string) strings_ordered_ = false;
      return;
    }
    if (last_string && k.Str() < last_string->Str()) strings_ordered_ = false;
    last_string = &k;
  });
  if (!strings_ordered_) return;
  for (int32_t pos = 0; pos < Count(); ++pos) {
    int32_t handle = order_.At(pos);
    const RValue& k = pool_[static_cast<size_t>(handle)].key;
    if (k.IsString()) first_of_string_.try_emplace(Hashed(k), handle);
  }
}

}  // namespace qv
