#pragma once
// The game's containers: one table of ids per kind, and the comparison tolerance. They
// outlive restarts of the game and are not saved with it.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "functions/ds_grid.h"
#include "functions/ds_map.h"
#include "functions/ds_priority.h"
#include "functions/ds_sequences.h"

namespace qv {

// Slots of one kind; a destroyed container's id is the next one created.
template <class T>
class DsTable {
 public:
  template <class... Args>
  int32_t Create(Args&&... args) {
    size_t slot = first_free_;
    while (slot < slots_.size() && slots_[slot]) ++slot;
    if (slot == slots_.size()) slots_.emplace_back();
    slots_[slot] = std::make_unique<T>(std::forward<Args>(args)...);
    first_free_ = slot + 1;
    return static_cast<int32_t>(slot);
  }
  // nullptr when the id names no container.
  T* Get(int32_t id) const {
    if (id < 0 || static_cast<size_t>(id) >= slots_.size()) return nullptr;
    return slots_[static_cast<size_t>(id)].get();
  }
  void Destroy(int32_t id) {
    slots_[static_cast<size_t>(id)].reset();
    first_free_ = std::min(first_free_, static_cast<size_t>(id));
  }

 private:
  std::vector<std::unique_ptr<T>> slots_;
  size_t first_free_ = 0;  // every slot below it is in use
};

struct DataStructures {
  template <class T>
  DsTable<T>& Table() {
    return std::get<DsTable<T>>(tables);
  }

  double precision = 0.00000001;
  std::tuple<DsTable<DsStack>, DsTable<DsQueue>, DsTable<DsList>, DsTable<DsMap>, DsTable<DsPriority>,
             DsTable<DsGrid>>
      tables;
};

}  // namespace qv
