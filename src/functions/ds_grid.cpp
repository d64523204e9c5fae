/*
 * Implements the grid on a column-major cell vector in which cell (x, y) sits at x × height + y.
 * Region and Disk turn script coordinates into a GridArea cut to the grid, and ForEach walks it
 * for Statistics, FindValue and the area functions. CombineValue applies set, add or multiply to
 * one cell, and CombineGridRegion uses it to copy a clipped rectangle from a source grid, which
 * may be the same grid. Arithmetic that turns finite reals into a non-finite result throws through
 * Checked.
 */
#include "functions/ds_grid.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv {

namespace {

// As the operators do: a non-finite result of finite reals ends the game.
double Checked(double result, double a, double b) {
  // Only a non-finite result of finite operands faults: 1e308 * 10 throws, while an infinite cell
  // times 2 stays infinite.
  if (!std::isfinite(result) && std::isfinite(a) && std::isfinite(b))
    throw ScriptFault("arithmetic fault in a built-in function");
  return result;
}

}  // namespace

void CombineValue(Combine mode, GridCell& cell, const RValue& value) {
  bool both_real = cell.value.IsReal() && value.IsReal();
  if (mode == Combine::kMultiply) {
    if (both_real) cell.value = RValue(Checked(cell.value.Real() * value.Real(), cell.value.Real(), value.Real()));
    return;
  }
  if (mode == Combine::kAdd && both_real) {
    cell.value = RValue(Checked(cell.value.Real() + value.Real(), cell.value.Real(), value.Real()));
    return;
  }
  // An add of a real and a string matches neither case and falls through to the set below.
  if (mode == Combine::kAdd && cell.value.IsString() && value.IsString()) {
    cell.value = RValue::Concat(cell.value.Str(), value.Str());
    return;
  }
  // Set: the part of the value's kind is replaced, the other part stays for the text form.
  RValue taken = value;
  if (taken.IsReal() && cell.value.IsString()) cell.unused = std::move(cell.value);
  if (taken.IsString() && cell.value.IsReal()) cell.unused = RValue(cell.value.Real());
  cell.value = std::move(taken);
}

bool GridArea::Contains(int32_t x, int32_t y) const {
  double dx = x - xm, dy = y - ym;
  // For centre (2, 2) and r 1, cell (3, 2) is inside, but (3, 3) is not, because its squared
  // distance is 2.
  return dx * dx + dy * dy <= r * r;
}

DsGrid::DsGrid(int32_t width, int32_t height)
    : width_(width), height_(height), cells_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

void DsGrid::Resize(int32_t width, int32_t height) {
  std::vector<GridCell> cells(static_cast<size_t>(width) * static_cast<size_t>(height));
  int32_t keep_w = std::min(width, width_), keep_h = std::min(height, height_);
  // Billions of columns of no rows are a valid size: nothing to walk.
  if (keep_h == 0) keep_w = 0;
  // Old cells move to the same (x, y), indexed with the new height. The kept rectangle keeps its
  // coordinates, and every new cell starts default.
  for (int32_t x = 0; x < keep_w; ++x)
    for (int32_t y = 0; y < keep_h; ++y)
      cells[static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y)] = std::move(At(x, y));
  cells_ = std::move(cells);
  width_ = width;
  height_ = height;
}

void DsGrid::Fill(const RValue& value) { std::fill(cells_.begin(), cells_.end(), GridCell(value)); }

void DsGrid::Assign(int32_t width, int32_t height, std::vector<GridCell> cells) {
  width_ = width;
  height_ = height;
  cells_ = std::move(cells);
}

GridArea DsGrid::Region(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  GridArea a;
  // For width 10, Region(12, 3, -5, 1) gives x 0..9. A region wholly off the grid ends with x1 >
  // x2 or y1 > y2, which ForEach visits as empty.
  a.x1 = std::max(0, std::min(x1, x2));
  a.x2 = std::min(width_ - 1, std::max(x1, x2));
  a.y1 = std::max(0, std::min(y1, y2));
  a.y2 = std::min(height_ - 1, std::max(y1, y2));
  return a;
}

GridArea DsGrid::Disk(double xm, double ym, double r) const {
  GridArea a;
  a.disk = true;
  a.xm = xm;
  a.ym = ym;
  a.r = r;
  // A NaN input leaves the bounds at their empty defaults, so no cell is visited.
  if (std::isnan(xm) || std::isnan(ym) || std::isnan(r)) return a;
  // Cut in doubles first: the unclamped ends may lie beyond any integer.
  auto cut = [](double lo, double hi, int32_t size, int32_t& first, int32_t& last) {
    lo = std::max(0.0, lo);
    hi = std::min(size - 1.0, hi);
    if (lo > hi) return;
    first = static_cast<int32_t>(lo);
    last = static_cast<int32_t>(hi);
  };
  // For width 10, xm 1.5 and r 2, the columns run from floor(-0.5) = -1, cut to 0, up to ceil(3.5)
  // = 4. Contains then trims the corners.
  cut(std::floor(xm - r), std::ceil(xm + r), width_, a.x1, a.x2);
  cut(std::floor(ym - r), std::ceil(ym + r), height_, a.y1, a.y2);
  return a;
}

GridStatistics DsGrid::Statistics(const GridArea& area) const {
  GridStatistics s;
  bool finite = true;
  ForEach(area, [&](int32_t, int32_t, const GridCell& cell) {
    if (cell.value.IsReal()) {
      double v = cell.value.Real();
      s.sum += v;
      finite &= std::isfinite(v);
      ++s.count;
      if (v < s.min) s.min = v;
      if (v > s.max) s.max = v;
    }
    return true;
  });
  // Once past the largest real, a sum of finite reals stays infinite.
  if (finite) Checked(s.sum, 0, 0);
  return s;
}

std::optional<std::pair<int32_t, int32_t>> DsGrid::FindValue(const GridArea& area, const RValue& value,
                                                              double precision) const {
  std::optional<std::pair<int32_t, int32_t>> found;
  ForEach(area, [&](int32_t x, int32_t y, const GridCell& cell) {
    if (CompareValues(cell.value, value, precision) != 0) return true;
    found.emplace(x, y);
    return false;
  });
  return found;
}

void DsGrid::CombineGridRegion(Combine mode, const DsGrid& source, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               int32_t xpos, int32_t ypos) {
  GridArea from = source.Region(x1, y1, x2, y2);
  int64_t sx1 = from.x1, sx2 = from.x2, sy1 = from.y1, sy2 = from.y2;
  int64_t xp = xpos, yp = ypos;
  // Destination columns left of 0 are dropped from the source: xpos -2 with source x 0..9 copies x
  // 2..9 to 0..7.
  if (xp < 0) {
    sx1 -= xp;
    xp = 0;
  }
  if (yp < 0) {
    sy1 -= yp;
    yp = 0;
  }
  // The far end is cut to fit: a target of width 5, source x 0..9 and xpos 2 keep source x 0..2
  // for target x 2..4.
  if (sx2 - sx1 + xp > width_ - 1) sx2 = width_ - 1 + sx1 - xp;
  if (sy2 - sy1 + yp > height_ - 1) sy2 = height_ - 1 + sy1 - yp;
  if (sx1 > sx2 || sy1 > sy2) return;
  // Within one grid, every source cell is read before the copy overwrites it.
  int64_t x_step = sx1 >= xp ? 1 : -1, y_step = sy1 >= yp ? 1 : -1;
  // Copying columns 0..3 to 1..4 of one grid runs backward from column 3, so column 3 lands in 4
  // before column 2 overwrites it.
  int64_t x_first = x_step > 0 ? sx1 : sx2, y_first = y_step > 0 ? sy1 : sy2;
  for (int64_t i = 0; i <= sx2 - sx1; ++i) {
    int64_t x = x_first + i * x_step;
    for (int64_t j = 0; j <= sy2 - sy1; ++j) {
      int64_t y = y_first + j * y_step;
      CombineValue(mode, At(static_cast<int32_t>(xp + x - sx1), static_cast<int32_t>(yp + y - sy1)),
                   source.At(static_cast<int32_t>(x), static_cast<int32_t>(y)).value);
    }
  }
}

}  // namespace qv
