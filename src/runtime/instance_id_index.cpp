#include "runtime/instance_id_index.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace qv {

namespace {

// The window spans at most this many ids: a few per filed instance, so that a room
// whose old instances hold low ids while new ones keep coming still fits a small one.
size_t WindowLimit(size_t filed) { return 4 * filed + 1024; }

}  // namespace

void InstanceIdIndex::Build(const std::vector<std::unique_ptr<CInstance>>& instances) {
  slots_.assign(16, Slot{});
  while (slots_.size() < instances.size() * 2) slots_.resize(slots_.size() * 2);
  filed_ = 0;
  hashed_low_ = INT32_MAX;
  hashed_high_ = INT32_MIN;
  window_.clear();
  in_window_ = 0;
  duplicates_ = false;
  refiled_ = false;
  ready_ = true;
  if (!instances.empty()) {
    auto [low, high] = std::minmax_element(instances.begin(), instances.end(),
                                           [](const auto& a, const auto& b) { return a->id < b->id; });
    const int64_t span = int64_t((*high)->id) - (*low)->id + 1;
    if (size_t(span) <= WindowLimit(instances.size())) {
      base_ = (*low)->id;
      window_.assign(size_t(span), nullptr);
    }
  }
  for (const auto& inst : instances) FileInto(inst.get());
}

void InstanceIdIndex::FileInto(CInstance* inst) {
  const int32_t id = inst->id;
  if (uint64_t(int64_t(id) - base_) >= window_.size()) Widen(id);
  Place(id, inst);
}

void InstanceIdIndex::Place(int32_t id, CInstance* inst) {
  const uint64_t at = uint64_t(int64_t(id) - base_);
  if (at >= window_.size()) return FileInHash(id, inst);
  CInstance*& slot = window_[at];
  if (!slot) {
    slot = inst;
    ++in_window_;
    return;
  }
  Take(slot, id, inst);
}

// `slot` already holds an instance filed under the id.
void InstanceIdIndex::Take(CInstance*& slot, int32_t id, CInstance* inst) {
  // Marks are never taken back while the index lives, and an instance whose id
  // changed was filed again under the new one: either way this slot's instance is no
  // longer an unmarked one with this id.
  if (slot == inst || slot->marked || slot->id != id) {
    slot = inst;
  } else if (!inst->marked) {
    duplicates_ = true;
  }
}

bool InstanceIdIndex::Widen(int32_t id) {
  const size_t limit = WindowLimit(in_window_ + filed_);
  if (in_window_ == 0) {
    MoveWindow(id, 1);
    return true;
  }
  if (id < base_) return false;
  const size_t at = size_t(int64_t(id) - base_);
  if (at < limit) {
    // Grown by halves at least, so that ids coming one by one seldom move it.
    MoveWindow(base_, std::min(limit, std::max(at + 1, window_.size() + window_.size() / 2)));
  } else {
    // Ids moved on: the window follows them, older instances go to the hash table.
    MoveWindow(int64_t(id) - int64_t(limit / 2), limit / 2 + 1);
  }
  return true;
}

void InstanceIdIndex::MoveWindow(int64_t base, size_t length) {
  std::vector<std::pair<int32_t, CInstance*>> spill;
  if (base == base_ && length >= window_.size()) {
    window_.resize(length, nullptr);
  } else {
    std::vector<CInstance*> moved(length, nullptr);
    in_window_ = 0;
    for (size_t i = 0; i < window_.size(); ++i) {
      if (!window_[i]) continue;
      const int64_t id = base_ + int64_t(i);
      const uint64_t at = uint64_t(id - base);
      if (at < length) {
        moved[at] = window_[i];
        ++in_window_;
      } else {
        spill.emplace_back(int32_t(id), window_[i]);
      }
    }
    window_ = std::move(moved);
    base_ = base;
  }
  // Entries of the hash table that the window now covers move into it.
  if (filed_ != 0 && hashed_high_ >= base && hashed_low_ < base + int64_t(length)) {
    for (Slot& s : slots_)
      if (s.inst) spill.emplace_back(s.id, s.inst);
    std::fill(slots_.begin(), slots_.end(), Slot{});
    filed_ = 0;
    hashed_low_ = INT32_MAX;
    hashed_high_ = INT32_MIN;
  }
  // Each id stood once in the window or the table: placing them again only moves them.
  for (const auto& [id, inst] : spill) Place(id, inst);
}

void InstanceIdIndex::FileInHash(int32_t id, CInstance* inst) {
  if ((filed_ + 1) * 2 > slots_.size()) Grow();
  const size_t mask = slots_.size() - 1;
  for (size_t i = Hash(id) & mask;; i = (i + 1) & mask) {
    Slot& s = slots_[i];
    if (!s.inst) {
      s = Slot{id, inst};
      ++filed_;
      hashed_low_ = std::min(hashed_low_, id);
      hashed_high_ = std::max(hashed_high_, id);
      return;
    }
    if (s.id != id) continue;
    return Take(s.inst, id, inst);
  }
}

void InstanceIdIndex::Forget(const CInstance* inst) {
  if (!ready_) return;
  if (duplicates_ || refiled_) return Drop();
  const uint64_t at = uint64_t(int64_t(inst->id) - base_);
  if (at < window_.size()) {
    // Another instance took this id's slot when this one was marked.
    if (window_[at] == inst) {
      window_[at] = nullptr;
      --in_window_;
    }
    return;
  }
  if (slots_.empty()) return;
  const size_t mask = slots_.size() - 1;
  for (size_t i = Hash(inst->id) & mask; slots_[i].inst; i = (i + 1) & mask) {
    if (slots_[i].id != inst->id) continue;
    if (slots_[i].inst == inst) Vacate(i);
    return;
  }
}

// Frees a slot and moves back the entries after it that would no longer be reached.
void InstanceIdIndex::Vacate(size_t at) {
  const size_t mask = slots_.size() - 1;
  for (size_t j = (at + 1) & mask; slots_[j].inst; j = (j + 1) & mask) {
    const size_t home = Hash(slots_[j].id) & mask;
    // The entry stays when its home lies cyclically after the hole, up to where it is.
    const bool stays = at <= j ? (home > at && home <= j) : (home > at || home <= j);
    if (stays) continue;
    slots_[at] = slots_[j];
    at = j;
  }
  slots_[at] = Slot{};
  --filed_;
}

void InstanceIdIndex::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(std::max<size_t>(16, old.size() * 2), Slot{});
  filed_ = 0;
  for (const Slot& s : old) {
    if (!s.inst) continue;
    const size_t mask = slots_.size() - 1;
    size_t i = Hash(s.id) & mask;
    while (slots_[i].inst) i = (i + 1) & mask;
    slots_[i] = s;
    ++filed_;
  }
}

}  // namespace qv
