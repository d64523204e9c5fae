/*
 * Tests GridPath, which searches a CGrid from a start point to a goal point. On success it
 * rewrites the path as straight and open: start, then cell centres, then goal. Cells below zero
 * are blocked, and every cell must be back at zero or below after a search, even a failed one.
 * Further tests cover which sizes CGrid::Make refuses, how SetRectangle and SetCell clip to the
 * grid, and GridList reusing its first empty slot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/path.h"
#include "runtime/motion_grid.h"

namespace qv {
namespace {

// A grid of 10-pixel cells at (100, 200) drawn as rows: '#' blocked, anything else free.
std::unique_ptr<CGrid> GridOf(const std::vector<std::string>& rows) {
  // Columns come from the length of row 0 and rows from the number of strings; cells are 10x10
  // starting at (100, 200).
  auto g = CGrid::Make(100, 200, int32_t(rows[0].size()), int32_t(rows.size()), 10, 10);
  for (size_t v = 0; v < rows.size(); ++v)
    for (size_t h = 0; h < rows[v].size(); ++h)
      if (rows[v][h] == '#') g->At(int64_t(h), int64_t(v)) = CGrid::kBlocked;
  return g;
}

// The centre of cell (h, v) of GridOf.
PathPoint Centre(int h, int v) { return {105.0 + 10 * h, 205.0 + 10 * v, 100}; }

struct WayCase {
  const char* what;
  std::vector<std::string> rows;
  bool diagonal;
  std::vector<std::pair<int, int>> cells;  // from the start cell's neighbour to the goal cell
};

TEST(GridPathTest, FindsTheShortestWayInTheWalkBackOrder) {
  const WayCase cases[] = {
      {"straight line", {"....."}, false, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
      // From the goal back: left before up, so the way climbs first and then runs right.
      {"open field, four ways", {"...", "...", "..."}, false, {{0, 1}, {0, 2}, {1, 2}, {2, 2}}},
      {"open field, diagonals", {"...", "...", "..."}, true, {{1, 1}, {2, 2}}},
      {"around a wall through its gap", {".#.", ".#.", "..."}, false,
       {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}}},
      // A diagonal step past a blocked side would cut its corner.
      {"no corner cutting", {"..", "#."}, true, {{1, 0}, {1, 1}}},
      {"no diagonal through the gap's corners", {".#.", ".#.", "..."}, true,
       {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}}},
  };
  for (const WayCase& c : cases) {
    auto g = GridOf(c.rows);
    // The goal is the last cell listed.
    const int gh = int(c.cells.back().first), gv = int(c.cells.back().second);
    CPath path;
    path.kind = 1;
    path.closed = true;
    const PathPoint goal = Centre(gh, gv);
    // (101, 202) lies in cell (0, 0), and the goal offset (1, 2) stays inside the goal cell. kind
    // and closed are set first to show that GridPath overwrites them.
    ASSERT_TRUE(GridPath(*g, path, 101, 202, goal.x + 1, goal.y + 2, c.diagonal)) << c.what;
    EXPECT_EQ(path.kind, 0) << c.what;
    EXPECT_FALSE(path.closed) << c.what;
    // The exact start point, the centres, then the exact goal point, each at speed 100.
    std::vector<PathPoint> want{{101, 202, 100}};
    for (auto [h, v] : c.cells) want.push_back(Centre(h, v));
    want.push_back({goal.x + 1, goal.y + 2, 100});
    EXPECT_EQ(path.points, want) << c.what;
    for (int32_t cell : g->cells) EXPECT_LE(cell, 0) << c.what << ": distances are cleared";
  }
}

TEST(GridPathTest, FailuresLeaveThePathAndClearTheDistances) {
  // Cells (1, 0), (0, 1) and (1, 1) are blocked, so cell (0, 0) has no way in.
  auto g = GridOf({".#.", "##.", "..."});
  CPath path;
  path.points = {{1, 2, 3}};
  const CPath before = path;
  struct Case {
    const char* what;
    double xs, ys, xg, yg;
  } cases[] = {
      {"goal walled off", 125, 225, 105, 205},
      {"start blocked", 115, 205, 125, 225},
      {"goal blocked", 125, 225, 115, 215},
      {"start left of the grid", 99.5, 205, 125, 225},
      {"goal at the far edge", 125, 225, 130, 225},
      {"goal below", 125, 225, 125, 230},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(GridPath(*g, path, c.xs, c.ys, c.xg, c.yg, true)) << c.what;
    // A failed search leaves the path equal to its earlier copy.
    EXPECT_EQ(path, before) << c.what;
    for (int32_t cell : g->cells) EXPECT_LE(cell, 0) << c.what;
  }
  // Clearing the distances must not clear blocked cells.
  EXPECT_EQ(g->At(1, 0), CGrid::kBlocked);
}

TEST(GridPathTest, StartCellIsTheGoalCell) {
  auto g = GridOf({".."});
  CPath path;
  // Start and goal share cell (0, 0), so the path is just the two points.
  ASSERT_TRUE(GridPath(*g, path, 101, 201, 108, 209, false));
  EXPECT_EQ(path.points, (std::vector<PathPoint>{{101, 201, 100}, {108, 209, 100}}));
}

TEST(GridPathTest, GridsRefuseSizesTheyCannotHold) {
  // A zero cell width, a negative cell height, a negative column count and 65536 by 65536 cells
  // are refused; zero columns is allowed, but no search in it succeeds.
  EXPECT_EQ(CGrid::Make(0, 0, 4, 4, 0, 10), nullptr);
  EXPECT_EQ(CGrid::Make(0, 0, 4, 4, 10, -1), nullptr);
  EXPECT_EQ(CGrid::Make(0, 0, -4, 4, 10, 10), nullptr);
  EXPECT_EQ(CGrid::Make(0, 0, 65536, 65536, 1, 1), nullptr);
  auto empty = CGrid::Make(0, 0, 0, 7, 1, 1);
  ASSERT_NE(empty, nullptr);
  CPath path;
  EXPECT_FALSE(GridPath(*empty, path, 0, 0, 0, 0, false));
}

TEST(GridPathTest, RectanglesCoverTheCellsTheyTouchCutToTheGrid) {
  auto g = GridOf({"....", "....", "...."});
  // Clipped to the grid, the first rectangle covers columns 1 to 3 of rows 1 and 2, because 115
  // and 215 fall inside column 1 and row 1; the second covers only cell (0, 0).
  g->SetRectangle(1000, 1000, 115, 215, CGrid::kBlocked);  // corners in either order, cut at the edge
  g->SetRectangle(0, 0, 100, 200, CGrid::kBlocked);
  std::vector<int32_t> want{-1, 0, 0, 0,  //
                            0, -1, -1, -1, //
                            0, -1, -1, -1};
  EXPECT_EQ(g->cells, want);
  // Both cells are outside the grid, so nothing changes.
  g->SetCell(4, 0, CGrid::kBlocked);
  g->SetCell(0, -1, CGrid::kBlocked);
  EXPECT_EQ(g->cells, want);
}

TEST(GridPathTest, NewGridsTakeTheFirstEmptySlot) {
  GridList list;
  EXPECT_EQ(list.Add(CGrid::Make(0, 0, 1, 1, 1, 1)), 0);
  EXPECT_EQ(list.Add(CGrid::Make(0, 0, 1, 1, 1, 1)), 1);
  EXPECT_EQ(list.Add(CGrid::Make(0, 0, 1, 1, 1, 1)), 2);
  // Removing 1 and 0 frees them, -3 is ignored, and slot 2 stays taken, so later adds give 0, 1
  // and then 3.
  list.Remove(1);
  list.Remove(0);
  list.Remove(-3);
  EXPECT_EQ(list.Get(1), nullptr);
  EXPECT_EQ(list.Add(CGrid::Make(0, 0, 1, 1, 1, 1)), 0);
  EXPECT_EQ(list.Add(CGrid::Make(0, 0, 1, 1, 1, 1)), 1);
  EXPECT_EQ(list.Add(CGrid::Make(0, 0, 1, 1, 1, 1)), 3);
}

}  // namespace
}  // namespace qv
