#pragma once
// Grids for planning moves: a room area cut into equal cells, each free or blocked, and
// the shortest way between two cells by a breadth-first flood.
#include <cstdint>
#include <memory>
#include <vector>

namespace qv {

class CPath;

class CGrid {
 public:
  static constexpr int32_t kFree = 0;
  static constexpr int32_t kBlocked = -1;

  // Fails (nullptr) when a cell size is below 1, a count is negative, or the counts
  // overflow a 32-bit cell count or the memory.
  static std::unique_ptr<CGrid> Make(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cell_width,
                                     int32_t cell_height);

  bool Inside(int64_t h, int64_t v) const { return h >= 0 && v >= 0 && h < hcells && v < vcells; }
  int32_t& At(int64_t h, int64_t v) { return cells[size_t(v) * size_t(hcells) + size_t(h)]; }
  int32_t At(int64_t h, int64_t v) const { return cells[size_t(v) * size_t(hcells) + size_t(h)]; }
  // Cells outside the grid are ignored.
  void SetCell(int64_t h, int64_t v, int32_t value);
  // Every cell whose index range covers the rectangle, corners in any order.
  void SetRectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t value);
  void Clear();

  int32_t left = 0, top = 0;
  int32_t cell_width = 1, cell_height = 1;
  int32_t hcells = 0, vcells = 0;
  std::vector<int32_t> cells;  // row by row; free, blocked, or during a search a distance
};

// Grids by id; a new grid takes the first empty slot.
class GridList {
 public:
  int32_t Add(std::unique_ptr<CGrid> grid);
  CGrid* Get(int32_t id) { return id >= 0 && size_t(id) < grids_.size() ? grids_[size_t(id)].get() : nullptr; }
  void Remove(int32_t id);

 private:
  std::vector<std::unique_ptr<CGrid>> grids_;
};

// The shortest way through free cells from (xs, ys) to (xg, yg), diagonal steps only
// past two free sides when `diagonal`. On success `path` becomes a straight open path
// through the start, the cell centres and the goal; on failure it stays as it was.
bool GridPath(CGrid& grid, CPath& path, double xs, double ys, double xg, double yg, bool diagonal);

}  // namespace qv
