#include "runtime/instance_id_index.h"

namespace qv {

void InstanceIdIndex::Build(const std::vector<std::unique_ptr<CInstance>>& instances) {
  slots_.assign(16, Slot{});
  while (slots_.size() < instances.size() * 2) slots_.resize(slots_.size() * 2);
  filed_ = 0;
  duplicates_ = false;
  refiled_ = false;
  ready_ = true;
  for (const auto& inst : instances) FileInto(inst.get());
}

void InstanceIdIndex::FileInto(CInstance* inst) {
  if ((filed_ + 1) * 2 > slots_.size()) Grow();
  const int32_t id = inst->id;
  const size_t mask = slots_.size() - 1;
  for (size_t i = Hash(id) & mask;; i = (i + 1) & mask) {
    Slot& s = slots_[i];
    if (!s.inst) {
      s = Slot{id, inst};
      ++filed_;
      return;
    }
    if (s.id != id) continue;
    // Marks are never taken back while the index lives, and an instance whose id
    // changed was filed again under the new one: either way this slot's instance is no
    // longer an unmarked one with this id.
    if (s.inst == inst || s.inst->marked || s.inst->id != id) {
      s.inst = inst;
    } else if (!inst->marked) {
      duplicates_ = true;
    }
    return;
  }
}

void InstanceIdIndex::Forget(const CInstance* inst) {
  if (!ready_) return;
  if (duplicates_ || refiled_) return Drop();
  const size_t mask = slots_.size() - 1;
  for (size_t i = Hash(inst->id) & mask; slots_[i].inst; i = (i + 1) & mask) {
    if (slots_[i].id != inst->id) continue;
    // Another instance took this id's slot when this one was marked.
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
  slots_.assign(old.size() * 2, Slot{});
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
