#pragma once
// A room's instances by id, so that a lookup by id need not walk the room. Each
// instance is filed under the id it had when filed; ids that change afterwards must be
// filed again. While no two unmarked instances were filed under one id, every unmarked
// instance is found under its id, so a miss means there is none.
// Ids are handed out one after another, so most live in a window of ids read by
// position; the rest (far below or above it) go in a hash table. An id inside the
// window is filed only in the window.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/instance.h"

namespace qv {

class InstanceIdIndex {
 public:
  bool Ready() const { return ready_; }
  // Forgets everything until the next Build: for when instances leave the list.
  void Drop() {
    ready_ = false;
    refiled_ = false;
    slots_.clear();
    filed_ = 0;
    window_.clear();
    in_window_ = 0;
  }
  void Build(const std::vector<std::unique_ptr<CInstance>>& instances);
  // Files an instance under its id now; nothing until the index is built.
  void File(CInstance* inst) {
    if (ready_) FileInto(inst);
  }
  // Files an instance again after its id changed: it may now stand under two ids.
  void Refile(CInstance* inst) {
    if (!ready_) return;
    FileInto(inst);
    refiled_ = true;
  }
  // For an instance about to leave the list. Only an index where each instance stands
  // once, under its id, can take one out; any other is dropped.
  void Forget(const CInstance* inst);
  // False once two unmarked instances were filed under one id: the first in the list
  // then wins, which only a walk of the list tells.
  bool Unique() const { return !duplicates_; }
  // The unmarked instance with `id`, given Unique(); nullptr when there is none.
  CInstance* Find(int32_t id) const {
    const uint64_t at = uint64_t(int64_t(id) - base_);
    if (at < window_.size()) {
      const CInstance* inst = window_[at];
      return inst && inst->id == id && !inst->marked ? window_[at] : nullptr;
    }
    if (filed_ == 0) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Hash(id) & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (!s.inst) return nullptr;
      if (s.id == id) return s.inst->id == id && !s.inst->marked ? s.inst : nullptr;
    }
  }

 private:
  struct Slot {
    int32_t id = 0;
    CInstance* inst = nullptr;  // nullptr: free
  };
  // Ids mostly come one after another; spread them so that a run of them does not
  // turn into one long probe.
  static size_t Hash(int32_t id) { return size_t((uint64_t(uint32_t(id)) * 0x9E3779B97F4A7C15ull) >> 32); }
  void FileInto(CInstance* inst);
  // Files without moving the window.
  void Place(int32_t id, CInstance* inst);
  void Take(CInstance*& slot, int32_t id, CInstance* inst);
  // Moves the window so that it takes `id` when that costs little; false when it stays.
  bool Widen(int32_t id);
  void MoveWindow(int64_t base, size_t length);
  void FileInHash(int32_t id, CInstance* inst);
  void Grow();
  void Vacate(size_t at);

  // window_[i] holds what was filed under id base_ + i (nullptr: nothing).
  std::vector<CInstance*> window_;
  int64_t base_ = 0;
  size_t in_window_ = 0;
  std::vector<Slot> slots_;  // a power of two long, at most half full
  size_t filed_ = 0;         // in slots_
  // Bounds of the ids filed in slots_ since it was last empty.
  int32_t hashed_low_ = INT32_MAX;
  int32_t hashed_high_ = INT32_MIN;
  bool ready_ = false;
  bool duplicates_ = false;
  bool refiled_ = false;
};

}  // namespace qv
