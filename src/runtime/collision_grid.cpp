/*
 * Keeps a uniform grid over the boxes of one object list's instances, indexed by position in that
 * list, to narrow the instances each collision query must test. Build records each instance with
 * its box, makes the grid that instance's box watcher and lays out the cells. Sync adds later
 * entries as loose slots, and BoxChanged refreshes a moved box and makes its slot loose. Every
 * Query tests all loose slots, and once there are too many, the next Query lays out the cells
 * again through Index before searching.
 */
#include "runtime/collision_grid.h"

#include <algorithm>
#include <limits>

namespace qv {

namespace {

// A box larger than this many cells is tested on every query instead.
constexpr int64_t kMaxCellsPerItem = 64;

PixelBox BoxOf(const CInstance& inst) { return {inst.BoxLeft(), inst.BoxTop(), inst.BoxRight(), inst.BoxBottom()}; }

// Boxes are inclusive on every side, so two boxes that only share an edge column overlap: right 10
// against left 10.
bool Overlap(const PixelBox& a, const PixelBox& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Instances without a mask sprite have no box, and marked ones never collide again.
bool Listed(const CInstance& inst, const PixelBox& box) {
  // A box counts as missing only when all four sides equal kNoBox.
  const int32_t none = CInstance::kNoBox;
  return !inst.marked && !(box.left == none && box.top == none && box.right == none && box.bottom == none);
}

}  // namespace

// Release comes first so watchers from an earlier build are cleared and slot numbers start at 0,
// matching positions in `list`.
void CollisionGrid::Build(const std::vector<CInstance*>& list) {
  Release();
  for (CInstance* inst : list) Add(inst);
  Index();
}

// The first slots_.size() entries of `list` are taken to be the slots already held, and only the
// tail is added. A new listed instance is made loose because no cell holds it until the next
// Index.
void CollisionGrid::Sync(const std::vector<CInstance*>& list) {
  for (size_t p = slots_.size(); p < list.size(); ++p) {
    Add(list[p]);
    if (Listed(*list[p], boxes_.back())) MakeLoose(uint32_t(p));
  }
}

// The instance keeps this grid and its slot so BoxChanged can reach the slot directly; the box
// stored is the one at the time of adding.
void CollisionGrid::Add(CInstance* inst) {
  inst->box_watcher = this;
  inst->box_watch_slot = uint32_t(slots_.size());
  slots_.push_back(inst);
  boxes_.push_back(BoxOf(*inst));
  is_loose_.push_back(0);
}

// Only instances still watched by this grid are detached, so one that another watcher has taken
// over keeps that watcher.
void CollisionGrid::Release() {
  for (CInstance* inst : slots_)
    if (inst->box_watcher == this) inst->box_watcher = nullptr;
  slots_.clear();
  boxes_.clear();
  is_loose_.clear();
  loose_.clear();
  cell_start_.clear();
  cell_items_.clear();
  nx_ = ny_ = 0;
  reindex_ = false;
}

// An instance whose stored slot is out of range or points at another instance is ignored. Its
// cells still hold the old placement, so making it loose lets queries find it wherever it now is.
void CollisionGrid::BoxChanged(CInstance& inst) {
  const uint32_t slot = inst.box_watch_slot;
  if (slot >= slots_.size() || slots_[slot] != &inst) return;
  boxes_[slot] = BoxOf(inst);
  MakeLoose(slot);
}

// A slot enters loose_ at most once until the next Index. With 800 slots, more than 64 + 100 = 164
// loose slots sets reindex_.
void CollisionGrid::MakeLoose(uint32_t slot) {
  if (is_loose_[slot]) return;
  is_loose_[slot] = 1;
  loose_.push_back(slot);
  // Many moved instances make every query slow: the cells are made again before the next.
  if (loose_.size() > 64 + slots_.size() / 8) reindex_ = true;
}

// Coordinates outside the indexed bounds are clamped into the edge cells: with x0_ 0 and shift_ 4,
// x 37 gives cell 2 and x -5 gives cell 0.
int64_t CollisionGrid::CellX(int64_t x) const { return std::clamp<int64_t>((x - x0_) >> shift_, 0, nx_ - 1); }
int64_t CollisionGrid::CellY(int64_t y) const { return std::clamp<int64_t>((y - y0_) >> shift_, 0, ny_ - 1); }

// The first pass takes the bounds and the summed sizes of the listed boxes. With none listed, nx_
// stays 0 and Query only scans loose_, which Index has emptied.
void CollisionGrid::Index() {
  reindex_ = false;
  loose_.clear();
  std::fill(is_loose_.begin(), is_loose_.end(), 0);
  cell_start_.clear();
  cell_items_.clear();
  nx_ = ny_ = 0;
  int64_t left = std::numeric_limits<int64_t>::max(), top = left;
  int64_t right = std::numeric_limits<int64_t>::min(), bottom = right;
  double width_sum = 0, height_sum = 0;
  size_t listed = 0;
  for (size_t p = 0; p < slots_.size(); ++p) {
    const PixelBox& b = boxes_[p];
    if (!Listed(*slots_[p], b)) continue;
    left = std::min<int64_t>(left, b.left);
    top = std::min<int64_t>(top, b.top);
    right = std::max<int64_t>(right, b.right);
    bottom = std::max<int64_t>(bottom, b.bottom);
    width_sum += double(int64_t(b.right) - b.left + 1);
    height_sum += double(int64_t(b.bottom) - b.top + 1);
    ++listed;
  }
  if (listed == 0) return;
  // Cells about the size of an average box, but never many more cells than boxes.
  const double typical = std::max(width_sum, height_sum) / double(listed);
  shift_ = 3;
  while (shift_ < 31 && double(int64_t(1) << shift_) < typical) ++shift_;
  // Cells grow until there are at most 4 * listed + 64 of them, which is 104 for ten boxes.
  const int64_t cell_limit = 4 * int64_t(listed) + 64;
  for (;;) {
    nx_ = ((right - left) >> shift_) + 1;
    ny_ = ((bottom - top) >> shift_) + 1;
    if (shift_ >= 62 || nx_ * ny_ <= cell_limit) break;
    ++shift_;
  }
  x0_ = left;
  y0_ = top;
  // Count per cell, turn the counts into starts, then fill.
  cell_start_.assign(size_t(nx_ * ny_) + 1, 0);
  auto for_cells = [&](uint32_t p, auto f) {
    const PixelBox& b = boxes_[p];
    const int64_t cx0 = CellX(b.left), cx1 = CellX(b.right), cy0 = CellY(b.top), cy1 = CellY(b.bottom);
    for (int64_t cy = cy0; cy <= cy1; ++cy)
      for (int64_t cx = cx0; cx <= cx1; ++cx) f(size_t(cy * nx_ + cx));
  };
  std::vector<uint32_t> in_cells;
  in_cells.reserve(listed);
  for (uint32_t p = 0; p < slots_.size(); ++p) {
    const PixelBox& b = boxes_[p];
    if (!Listed(*slots_[p], b)) continue;
    const int64_t cells = (CellX(b.right) - CellX(b.left) + 1) * (CellY(b.bottom) - CellY(b.top) + 1);
    // A box spanning more cells than kMaxCellsPerItem would be copied into each of them, so its
    // slot is kept loose instead.
    if (cells > kMaxCellsPerItem) {
      is_loose_[p] = 1;
      loose_.push_back(p);
      continue;
    }
    in_cells.push_back(p);
    for_cells(p, [&](size_t c) { ++cell_start_[c + 1]; });
  }
  // A prefix sum turns the counts into starts: counts 2, 0 and 1 for cells 0, 1 and 2 give starts
  // 0, 2, 2, 3, so cell 0 holds items 0 to 1, cell 1 none, and cell 2 item 2.
  for (size_t c = 1; c < cell_start_.size(); ++c) cell_start_[c] += cell_start_[c - 1];
  cell_items_.resize(cell_start_.back());
  // Each cell's cursor begins at its start and advances as the second pass writes that cell's
  // slots.
  std::vector<uint32_t> cursor(cell_start_.begin(), cell_start_.end() - 1);
  for (uint32_t p : in_cells) for_cells(p, [&](size_t c) { cell_items_[cursor[c]++] = p; });
}

// Rebuilds the cells only when reindex_ is set. Slots outside [from, bound) are dropped. Sorting
// and unique remove duplicates, which come from boxes spanning several cells or from a moved slot
// still held in its old cells and also listed in loose_.
void CollisionGrid::Query(const PixelBox& box, size_t from, size_t bound, std::vector<uint32_t>& out) {
  if (reindex_) Index();
  out.clear();
  auto take = [&](uint32_t p) {
    if (p >= from && p < bound && Overlap(boxes_[p], box)) out.push_back(p);
  };
  if (nx_ > 0) {
    const int64_t cx0 = CellX(box.left), cx1 = CellX(box.right), cy0 = CellY(box.top), cy1 = CellY(box.bottom);
    for (int64_t cy = cy0; cy <= cy1; ++cy) {
      for (int64_t cx = cx0; cx <= cx1; ++cx) {
        const size_t c = size_t(cy * nx_ + cx);
        for (uint32_t k = cell_start_[c]; k < cell_start_[c + 1]; ++k) take(cell_items_[k]);
      }
    }
  }
  for (uint32_t p : loose_) take(p);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace qv
