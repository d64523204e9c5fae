#pragma once
// The broad phase of the collision stage: which positions of one object list may hold an
// instance whose box overlaps a given box. Answers may hold more than the overlapping
// ones (the caller tests each), never fewer: the grid watches the box of every instance
// it lists, so it stays right while events move instances, and it lists what is appended
// to the object list when asked.
#include <cstdint>
#include <vector>

#include "runtime/instance.h"

namespace qv {

struct PixelBox {
  int32_t left, top, right, bottom;  // inclusive
};

class CollisionGrid final : public BoxWatcher {
 public:
  CollisionGrid() = default;
  ~CollisionGrid() { Release(); }
  CollisionGrid(const CollisionGrid&) = delete;
  CollisionGrid& operator=(const CollisionGrid&) = delete;

  // Lists the instances of `list` by their positions in it and starts watching them.
  void Build(const std::vector<CInstance*>& list);
  // Lists the instances appended to `list` since Build; the list must not have been rebuilt.
  void Sync(const std::vector<CInstance*>& list);
  // Positions p with from <= p < bound whose box may overlap `box`, in increasing order.
  void Query(const PixelBox& box, size_t from, size_t bound, std::vector<uint32_t>& out);
  // Stops watching; the grid lists nothing afterwards.
  void Release();

  void BoxChanged(CInstance& inst) override;

 private:
  void Add(CInstance* inst);
  void MakeLoose(uint32_t slot);
  void Index();
  int64_t CellX(int64_t x) const;
  int64_t CellY(int64_t y) const;

  std::vector<CInstance*> slots_;  // by position in the object list
  std::vector<PixelBox> boxes_;    // each slot's box as last seen
  std::vector<uint8_t> is_loose_;
  // Slots tested on every query: moved or added since the cells were made, or too large.
  std::vector<uint32_t> loose_;
  bool reindex_ = false;
  // Cells of 2^shift_ pixels from (x0_, y0_); items of cell c are cell_items_[cell_start_[c]..cell_start_[c+1]).
  int64_t x0_ = 0, y0_ = 0, nx_ = 0, ny_ = 0;
  int shift_ = 0;
  std::vector<uint32_t> cell_start_;
  std::vector<uint32_t> cell_items_;
};

}  // namespace qv
