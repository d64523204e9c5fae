/*
 * Tests DsGrid region combining, disk ranges, statistics and size limits. Numbered fills each cell
 * with x * 100 + y, as a string on rows divisible by 3 and as a real elsewhere, so every region
 * holds both kinds. Results are compared through GridText, so a cell's kind counts as well as its
 * value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "functions/ds_grid.h"
#include "functions/ds_text.h"

using namespace qv;

namespace {

DsGrid Numbered(int32_t w, int32_t h) {
  DsGrid g(w, h);
  for (int32_t x = 0; x < w; ++x)
    for (int32_t y = 0; y < h; ++y) CombineValue(Combine::kSet, g.At(x, y), y % 3 ? RValue(x * 100 + y) : RValue::String(std::to_string(x * 100 + y)));
  return g;
}

}  // namespace

// Combining a grid's region onto itself gives what combining from an untouched copy
// gives, however the two rectangles overlap.
TEST(DsGrid, RegionOntoItselfReadsEveryCellBeforeOverwritingIt) {
  std::mt19937 rng(2);
  // Coordinates run from -3 to 10, past both edges of the 8 by 7 grid, so clipping on every side
  // is exercised along with overlap.
  auto coordinate = [&] { return static_cast<int32_t>(rng() % 14) - 3; };
  for (int round = 0; round < 3000; ++round) {
    DsGrid grid = Numbered(8, 7);
    DsGrid expected = grid;
    const DsGrid copy = grid;
    auto mode = static_cast<Combine>(1 + rng() % 3);
    int32_t x1 = coordinate(), y1 = coordinate(), x2 = coordinate(), y2 = coordinate();
    int32_t xp = coordinate(), yp = coordinate();
    // expected reads from an untouched copy and grid reads from itself; equal texts mean no source
    // cell was overwritten before it was read.
    expected.CombineGridRegion(mode, copy, x1, y1, x2, y2, xp, yp);
    grid.CombineGridRegion(mode, grid, x1, y1, x2, y2, xp, yp);
    ASSERT_EQ(GridText(grid), GridText(expected)) << x1 << "," << y1 << " " << x2 << "," << y2 << " to " << xp << "," << yp;
  }
}

TEST(DsGrid, RegionCopyCutsAtBothGrids) {
  DsGrid source = Numbered(3, 3);
  DsGrid target(2, 2);
  // Corners given from high to low still mark the same rectangle, from (0, 0) to (2, 2).
  target.CombineGridRegion(Combine::kSet, source, 2, 2, 0, 0, -1, 1);
  // Source column 1 lands at x 0, row 0 at y 1; the rest falls outside.
  EXPECT_EQ(ValueToText(target.At(0, 1).value), "100");
  EXPECT_EQ(ValueToText(target.At(1, 1).value), "200");
  // Target cells the clipped region does not reach keep their value.
  EXPECT_EQ(ValueToText(target.At(0, 0).value), "0");
  // Placements at the int32 limits put the whole region outside the target; these must not
  // overflow and must leave (1, 1) as it was.
  target.CombineGridRegion(Combine::kSet, source, 0, 0, 2, 2, INT32_MIN, INT32_MAX);
  target.CombineGridRegion(Combine::kSet, source, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX, 0);
  EXPECT_EQ(ValueToText(target.At(1, 1).value), "200");
}

TEST(DsGrid, DiskCoversCellsWithinTheRadiusCutToTheGrid) {
  DsGrid grid(5, 5);
  int cells = 0;
  // Centred at (0.5, 0.5) with radius 1, cells (0,0), (1,0), (0,1) and (1,1) lie at squared
  // distance 0.5; (2,0) lies at 2.5 and negative cells are cut off, leaving 4.
  grid.ForEach(grid.Disk(0.5, 0.5, 1), [&](int32_t x, int32_t y, GridCell&) {
    EXPECT_LE((x - 0.5) * (x - 0.5) + (y - 0.5) * (y - 0.5), 1.0);
    ++cells;
    return true;
  });
  EXPECT_EQ(cells, 4);
  // NaN fails r > 0 just as the negative radius does, so both expect no cell, while 1e300 covers
  // all 25.
  for (double r : {-1e300, 1e300, std::nan("")}) {
    cells = 0;
    grid.ForEach(grid.Disk(2, 2, r), [&](int32_t, int32_t, GridCell&) { return ++cells > 0; });
    // A negative radius turns the range around: nothing.
    EXPECT_EQ(cells, r > 0 ? 25 : 0) << r;
  }
}

TEST(DsGrid, StatisticsSkipStringCellsAndStartFromTheirBounds) {
  DsGrid grid(2, 2);
  grid.Fill(RValue::String("s"));
  GridStatistics s = grid.Statistics(grid.Region(0, 0, 1, 1));
  // With no real cell, count is 0 and min and max keep their starting bounds.
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.max, -100000000);
  EXPECT_EQ(s.min, 100000000);
  CombineValue(Combine::kAdd, grid.At(1, 1), RValue(-3));  // a real replaces the string
  CombineValue(Combine::kMultiply, grid.At(0, 0), RValue(2));  // a string stays
  // Reversed corners still cover all four cells, and only (1, 1) now holds a real.
  s = grid.Statistics(grid.Region(1, 1, 0, 0));
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.sum, -3);
  EXPECT_EQ(grid.At(0, 0).value.Str(), "s");
}

TEST(DsGrid, SizesAreCheckedBeforeAnyCellIsMade) {
  EXPECT_TRUE(DsGrid::ValidSize(0, 5));
  // 46340 squared is 2147395600, within INT32_MAX; 46341 squared is 2147488281, past it.
  EXPECT_TRUE(DsGrid::ValidSize(46340, 46340));
  EXPECT_FALSE(DsGrid::ValidSize(46341, 46341));
  EXPECT_FALSE(DsGrid::ValidSize(-1, 0));
  EXPECT_FALSE(DsGrid::ValidSize(INT32_MAX, INT32_MAX));
  // Billions of columns without rows hold no cell, and nothing walks the columns.
  DsGrid wide(INT32_MAX, 0);
  EXPECT_EQ(GridText(wide), "59020000FFFFFF7F00000000");
  // Resize to another huge width with no rows must not walk the columns either.
  wide.Resize(INT32_MAX - 1, 0);
  EXPECT_EQ(wide.Statistics(wide.Region(0, 0, INT32_MAX, INT32_MAX)).count, 0);
  // Combining the grid onto itself over the largest region has no cell to touch and must leave the
  // width unchanged.
  wide.CombineGridRegion(Combine::kSet, wide, 0, 0, INT32_MAX, INT32_MAX, 0, 0);
  EXPECT_EQ(wide.Width(), INT32_MAX - 1);
}
