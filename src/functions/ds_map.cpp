#include "functions/ds_map.h"

#include <algorithm>

namespace qv {

namespace {

// Below this many positions the probe walks instead of halving.
constexpr int32_t kLinearSpan = 8;

}  // namespace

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

int32_t DsMap::LowerBound(const RValue& key, double precision) const {
  if (key.IsString() && strings_ordered_) {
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

int32_t DsMap::UpperBound(const RValue& key, double precision) const {
  if (key.IsString() && strings_ordered_) {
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
  int32_t pos = UpperBound(key, precision) + 1;
  int32_t handle = NewHandle(Entry{key, value});
  order_.Insert(pos, handle);
  // Equal keys stand before the new one, so the first of its text stays the first.
  if (key.IsString() && strings_ordered_)
    first_of_string_.try_emplace(pool_[static_cast<size_t>(handle)].key.Str(), handle);
}

DsMap::Entry* DsMap::Find(const RValue& key, double precision) {
  if (key.IsString() && strings_ordered_) {
    auto it = first_of_string_.find(key.Str());
    return it == first_of_string_.end() ? nullptr : &pool_[static_cast<size_t>(it->second)];
  }
  int32_t p = LowerBound(key, precision);
  if (p < 0 || CompareValues(KeyAt(p), key, precision) != 0) return nullptr;
  return &pool_[static_cast<size_t>(order_.At(p))];
}

void DsMap::Delete(const RValue& key, double precision) {
  int32_t p = LowerBound(key, precision);
  if (p < 0 || CompareValues(KeyAt(p), key, precision) != 0) return;
  int32_t handle = order_.At(p);
  Entry& gone = pool_[static_cast<size_t>(handle)];
  if (gone.key.IsString() && strings_ordered_) {
    first_of_string_.erase(gone.key.Str());
    order_.Erase(p);
    if (p < Count() && KeyAt(p).IsString() && KeyAt(p).Str() == gone.key.Str())
      first_of_string_.emplace(KeyAt(p).Str(), order_.At(p));
  } else {
    order_.Erase(p);
  }
  gone = Entry{};
  free_.push_back(handle);
}

const RValue* DsMap::Previous(const RValue& key, double precision) const {
  int32_t p = LowerBound(key, precision);
  int32_t pos = p < 0 ? Count() - 1 : p - 1;
  return pos < 0 ? nullptr : &At(pos).key;
}

const RValue* DsMap::Next(const RValue& key, double precision) const {
  int32_t pos = UpperBound(key, precision) + 1;
  return pos >= Count() ? nullptr : &At(pos).key;
}

void DsMap::Clear() {
  pool_.clear();
  free_.clear();
  order_.Clear();
  first_of_string_.clear();
  strings_ordered_ = true;
}

void DsMap::Assign(std::vector<Entry> entries) {
  Clear();
  pool_ = std::move(entries);
  for (size_t i = 0; i < pool_.size(); ++i) order_.Insert(static_cast<int32_t>(i), static_cast<int32_t>(i));
  RebuildStringIndex();
}

void DsMap::RebuildStringIndex() {
  first_of_string_.clear();
  strings_ordered_ = true;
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
    if (k.IsString()) first_of_string_.try_emplace(k.Str(), handle);
  }
}

}  // namespace qv
