#pragma once
// A grid of values, column by column, with its regions, disks and combining rules.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "functions/ds_value.h"

namespace qv {

// A cell keeps both parts of a value, as the text form writes them: a cell set to a real
// keeps the text of an earlier string, and one set to a string keeps its earlier real.
// Scripts see only `value`.
struct GridCell {
  GridCell() = default;
  explicit GridCell(RValue v) : value(std::move(v)) {}

  double RealPart() const { return value.IsReal() ? value.Real() : unused.Real(); }
  std::string_view StringPart() const { return value.IsString() ? value.Str() : unused.Str(); }

  RValue value;
  // The part the kind does not use: a string (or nothing) beside a real, a real beside a
  // string.
  RValue unused;
};

// How a value changes a cell: set, add or multiply.
enum class Combine { kSet = 1, kAdd = 2, kMultiply = 3 };
// The value may be the cell itself.
void CombineValue(Combine mode, GridCell& cell, const RValue& value);

// Cells visited in scan order: x outer, y inner, both ascending.
struct GridArea {
  int32_t x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // inclusive
  bool disk = false;
  double xm = 0, ym = 0, r = 0;
  bool Contains(int32_t x, int32_t y) const;
};

// The plain sums and extremes over the real cells of an area.
struct GridStatistics {
  double sum = 0;
  int64_t count = 0;
  double min = 100000000;
  double max = -100000000;
};

class DsGrid {
 public:
  // At most this many cells.
  static constexpr int64_t kMaxCells = 2147483647;
  static bool ValidSize(int64_t width, int64_t height) {
    return width >= 0 && height >= 0 && width * height <= kMaxCells;
  }

  // The caller checks the size first.
  DsGrid(int32_t width, int32_t height);
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Inside(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  GridCell& At(int32_t x, int32_t y) { return cells_[Index(x, y)]; }
  const GridCell& At(int32_t x, int32_t y) const { return cells_[Index(x, y)]; }
  // Column by column: x in the outer order, y in the inner.
  const std::vector<GridCell>& Cells() const { return cells_; }

  void Resize(int32_t width, int32_t height);
  void Fill(const RValue& value);
  // Trusts its caller: cells.size() == width × height, column by column.
  void Assign(int32_t width, int32_t height, std::vector<GridCell> cells);

  // (x1, y1, x2, y2) in either order, cut to the grid.
  GridArea Region(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  GridArea Disk(double xm, double ym, double r) const;
  // Calls f(x, y, cell) for the cells of the area in scan order until f returns false.
  template <class F>
  void ForEach(const GridArea& area, F f) {
    Visit(*this, area, f);
  }
  template <class F>
  void ForEach(const GridArea& area, F f) const {
    Visit(*this, area, f);
  }
  GridStatistics Statistics(const GridArea& area) const;
  // The first cell in scan order equal to the value.
  std::optional<std::pair<int32_t, int32_t>> FindValue(const GridArea& area, const RValue& value,
                                                       double precision) const;
  // Combines the source's region onto this grid at (xpos, ypos); the source may be this grid.
  void CombineGridRegion(Combine mode, const DsGrid& source, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         int32_t xpos, int32_t ypos);

 private:
  size_t Index(int32_t x, int32_t y) const {
    return static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y);
  }

  template <class Grid, class F>
  static void Visit(Grid& grid, const GridArea& area, F& f) {
    if (area.y1 > area.y2) return;
    for (int32_t x = area.x1; x <= area.x2; ++x) {
      auto* cell = &grid.At(x, area.y1);
      if (area.disk) {
        for (int32_t y = area.y1; y <= area.y2; ++y, ++cell)
          if (area.Contains(x, y) && !f(x, y, *cell)) return;
      } else {
        for (int32_t y = area.y1; y <= area.y2; ++y, ++cell)
          if (!f(x, y, *cell)) return;
      }
    }
  }

  int32_t width_;
  int32_t height_;
  std::vector<GridCell> cells_;
};

}  // namespace qv
