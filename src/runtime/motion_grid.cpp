/*
 * Builds planning grids and finds shortest ways through them. CGrid::Make checks the sizes and
 * allocates cells, all free, which SetCell and SetRectangle then set. GridPath maps the start and
 * goal points to cells and floods distances breadth-first from the start, writing them into the
 * cells themselves. It walks back from the goal over falling numbers to write a path. It then
 * turns every positive cell back to free, so between searches the grid holds only the values
 * callers set. GridList keeps grids by id and reuses emptied slots.
 */
#include "runtime/motion_grid.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <new>

#include "resources/path.h"

namespace qv {

std::unique_ptr<CGrid> CGrid::Make(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cell_width,
                                   int32_t cell_height) {
  if (cell_width < 1 || cell_height < 1 || hcells < 0 || vcells < 0) return nullptr;
  // The product is taken in 64 bits, so counts whose cell total exceeds the int32 range fail
  // instead of wrapping.
  if (int64_t(hcells) * int64_t(vcells) > std::numeric_limits<int32_t>::max()) return nullptr;
  auto grid = std::make_unique<CGrid>();
  grid->left = left;
  grid->top = top;
  grid->hcells = hcells;
  grid->vcells = vcells;
  grid->cell_width = cell_width;
  grid->cell_height = cell_height;
  try {
    // A failed allocation returns nullptr instead of throwing.
    grid->cells.assign(size_t(hcells) * size_t(vcells), kFree);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return grid;
}

void CGrid::SetCell(int64_t h, int64_t v, int32_t value) {
  if (Inside(h, v)) At(h, v) = value;
}

void CGrid::SetRectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t value) {
  // Points become cells by integer division and are clamped to the grid: with left 0 and cells 16
  // wide, x from 10 to 40 covers columns 0 to 2.
  const int64_t h1 = std::max<int64_t>(0, (std::min(x1, x2) - left) / cell_width);
  const int64_t h2 = std::min<int64_t>(hcells - 1, (std::max(x1, x2) - left) / cell_width);
  const int64_t v1 = std::max<int64_t>(0, (std::min(y1, y2) - top) / cell_height);
  const int64_t v2 = std::min<int64_t>(vcells - 1, (std::max(y1, y2) - top) / cell_height);
  for (int64_t v = v1; v <= v2; ++v)
    for (int64_t h = h1; h <= h2; ++h) At(h, v) = value;
}

void CGrid::Clear() { std::fill(cells.begin(), cells.end(), kFree); }

int32_t GridList::Add(std::unique_ptr<CGrid> grid) {
  // The first empty slot is reused, so the id of a removed grid can come back.
  for (size_t i = 0; i < grids_.size(); ++i) {
    if (!grids_[i]) {
      grids_[i] = std::move(grid);
      return int32_t(i);
    }
  }
  grids_.push_back(std::move(grid));
  return int32_t(grids_.size() - 1);
}

void GridList::Remove(int32_t id) {
  // Remove only empties the slot; the list never shrinks, so the ids of other grids stay valid.
  if (Get(id)) grids_[size_t(id)].reset();
}

namespace {

struct Cell {
  int64_t h, v;
};

// The cell under a point, or false when the point lies outside the grid's area.
bool CellAt(const CGrid& g, double x, double y, Cell& out) {
  const double dx = x - g.left, dy = y - g.top;
  // The negated test also rejects NaN coordinates, and the extents are multiplied in double to
  // avoid int overflow.
  if (!(dx >= 0 && dy >= 0 && dx < double(g.hcells) * g.cell_width && dy < double(g.vcells) * g.cell_height))
    return false;
  // With left 0 and cells 16 wide, x 40 falls in column 2.
  out = {int64_t(dx / g.cell_width), int64_t(dy / g.cell_height)};
  return true;
}

bool FreeAt(const CGrid& g, int64_t h, int64_t v) { return g.Inside(h, v) && g.At(h, v) == CGrid::kFree; }

// Numbers every cell reachable from `start` by its distance (the start 1) until the
// goal is taken from the queue; true when it was.
bool Flood(CGrid& g, Cell start, Cell goal, bool diagonal) {
  std::deque<Cell> queue;
  // The start is numbered 1 so that distances stay apart from free (0) and blocked (-1).
  g.At(start.h, start.v) = 1;
  queue.push_back(start);
  while (!queue.empty()) {
    const Cell c = queue.front();
    queue.pop_front();
    // The goal is checked when it leaves the queue, so its number is its shortest distance plus 1.
    if (c.h == goal.h && c.v == goal.v) return true;
    const int32_t next = g.At(c.h, c.v) + 1;
    const int64_t h = c.h, v = c.v;
    // Freedom is read before any marking, because marking sets a neighbour's number and makes it
    // no longer free for the diagonal tests below.
    const bool left = FreeAt(g, h - 1, v), right = FreeAt(g, h + 1, v);
    const bool up = FreeAt(g, h, v - 1), down = FreeAt(g, h, v + 1);
    const bool down_left = FreeAt(g, h - 1, v + 1), up_left = FreeAt(g, h - 1, v - 1);
    const bool down_right = FreeAt(g, h + 1, v + 1), up_right = FreeAt(g, h + 1, v - 1);
    auto mark = [&](bool free, int64_t mh, int64_t mv) {
      if (!free) return;
      g.At(mh, mv) = next;
      queue.push_back({mh, mv});
    };
    mark(left, h - 1, v);
    mark(right, h + 1, v);
    mark(up, h, v - 1);
    mark(down, h, v + 1);
    // A diagonal step is taken only when both sides it passes between are free, so the way never
    // cuts a blocked corner.
    if (!diagonal) continue;
    mark(down_left && down && left, h - 1, v + 1);
    mark(up_left && up && left, h - 1, v - 1);
    mark(down_right && down && right, h + 1, v + 1);
    mark(up_right && up && right, h + 1, v - 1);
  }
  return false;
}

// The next cell back towards the start: the first neighbour one step nearer.
bool StepBack(const CGrid& g, Cell& c, bool diagonal) {
  // Straight neighbours come before diagonals, so when both are one step nearer, the way steps
  // straight.
  static constexpr int kOrder[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
  const int32_t want = g.At(c.h, c.v) - 1;
  for (int k = 0; k < (diagonal ? 8 : 4); ++k) {
    const int64_t h = c.h + kOrder[k][0], v = c.v + kOrder[k][1];
    if (g.Inside(h, v) && g.At(h, v) == want) {
      c = {h, v};
      return true;
    }
  }
  return false;
}

void WriteWay(const CGrid& g, CPath& path, Cell start, Cell goal, double xs, double ys, double xg, double yg,
              bool diagonal) {
  path.points.clear();
  path.kind = 0;
  path.closed = false;
  path.points.push_back({xg, yg, 100});
  Cell c = goal;
  while (!(c.h == start.h && c.v == start.v)) {
    // The half-cell offset uses integer division, so with an odd cell width the centre is rounded
    // down.
    const double cx = double(g.left + c.h * g.cell_width + g.cell_width / 2);
    const double cy = double(g.top + c.v * g.cell_height + g.cell_height / 2);
    path.points.push_back({cx, cy, 100});
    // The walk stops early if no neighbour is one step nearer, leaving a shorter list of points.
    if (!StepBack(g, c, diagonal)) break;
  }
  path.points.push_back({xs, ys, 100});
  // The points are gathered from the goal back, so reversing puts the exact start point first and
  // the exact goal point last.
  std::reverse(path.points.begin(), path.points.end());
}

}  // namespace

bool GridPath(CGrid& grid, CPath& path, double xs, double ys, double xg, double yg, bool diagonal) {
  Cell start, goal;
  if (!CellAt(grid, xs, ys, start) || !CellAt(grid, xg, yg, goal)) return false;
  // The start or goal fails when it holds anything but free, including a blocked cell.
  if (grid.At(start.h, start.v) != CGrid::kFree || grid.At(goal.h, goal.v) != CGrid::kFree) return false;
  const bool reached = Flood(grid, start, goal, diagonal);
  if (reached) WriteWay(grid, path, start, goal, xs, ys, xg, yg, diagonal);
  // The reset runs whether or not the goal was reached.
  for (int32_t& cell : grid.cells)
    if (cell > 0) cell = CGrid::kFree;
  return reached;
}

}  // namespace qv
