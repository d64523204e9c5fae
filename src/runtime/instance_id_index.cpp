#include "runtime/instance_id_index.h"

namespace qv {

void InstanceIdIndex::Build(const std::vector<std::unique_ptr<CInstance>>& instances) {
  slots_.assign(16, Slot{});
  while (slots_.size() < instances.size() * 2) slots_.resize(slots_.size() * 2);
  filed_ = 0;
  duplicates_ = false;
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
