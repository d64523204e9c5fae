/*
 * Tests ComputePath, which turns a CPath into points, cumulative lengths and a total length;
 * PathPointAt, which samples that result by fraction of length; and PathGeometry, which looks
 * results up by path index. Straight paths keep their points and repeat the first when closed.
 * Smooth paths replace corners with subdivided curve points. Cases check tiny inputs, huge and NaN
 * coordinates, and that edits to a path show up in the next Get.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "resources/game_data.h"
#include "runtime/computed_path.h"

namespace qv {
namespace {

// kind 1 asks for a smooth path and 0 for a straight one.
CPath MakePath(std::vector<PathPoint> points, bool smooth, bool closed) {
  CPath p;
  p.kind = smooth ? 1 : 0;
  p.closed = closed;
  p.points = std::move(points);
  return p;
}

void ExpectPoints(const std::vector<PathPoint>& actual, const std::vector<PathPoint>& expected) {
  // ASSERT stops the helper on a size mismatch before any out-of-range indexing.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_DOUBLE_EQ(actual[i].x, expected[i].x) << "point " << i;
    EXPECT_DOUBLE_EQ(actual[i].y, expected[i].y) << "point " << i;
    EXPECT_DOUBLE_EQ(actual[i].speed, expected[i].speed) << "point " << i;
  }
}

TEST(ComputedPathTest, StraightPathsCloseWithTheirFirstPoint) {
  ComputedPath open = ComputePath(MakePath({{0, 0, 100}, {30, 40, 50}}, false, false));
  ExpectPoints(open.points, {{0, 0, 100}, {30, 40, 50}});
  // lengths is cumulative: 0 at the start, then hypot(30, 40) = 50.
  EXPECT_EQ(open.lengths, (std::vector<double>{0, 50}));
  ComputedPath closed = ComputePath(MakePath({{0, 0, 100}, {30, 0, 100}, {30, 40, 100}}, false, true));
  ExpectPoints(closed.points, {{0, 0, 100}, {30, 0, 100}, {30, 40, 100}, {0, 0, 100}});
  // 30 + 40, plus 50 back to the start.
  EXPECT_EQ(closed.length, 120);
  // Any kind but 1 is straight.
  EXPECT_EQ(ComputePath(MakePath({{0, 0, 100}, {30, 0, 100}}, false, false)).points.size(), 2u);
}

// Worked by hand: the curve's middle point is (A + 2B + C) / 4; a half is split only
// while its control leg is longer than 4.
TEST(ComputedPathTest, SmoothCornerIsSubdividedInCurveOrder) {
  ComputedPath small = ComputePath(MakePath({{0, 0, 100}, {8, 0, 50}, {8, 8, 100}}, true, false));
  // The corner uses edge midpoints A (4, 0) and C (8, 4) around B (8, 0): (4 + 16 + 8, 0 + 0 + 4)
  // / 4 gives (7, 1). Speed is (75 + 2 * 50 + 75) / 4 = 62.5. The leg from A to B is exactly 4, so
  // it is not split.
  ExpectPoints(small.points, {{0, 0, 100}, {7, 1, 62.5}, {8, 8, 100}});

  // Here A is (6, 0) and C is (12, 6); the middle is (10.5, 1.5), and the legs of 6 each split
  // once more.
  ComputedPath larger = ComputePath(MakePath({{0, 0, 100}, {12, 0, 100}, {12, 12, 100}}, true, false));
  ExpectPoints(larger.points,
               {{0, 0, 100}, {8.625, 0.375, 100}, {10.5, 1.5, 100}, {11.625, 3.375, 100}, {12, 12, 100}});
}

TEST(ComputedPathTest, SmoothClosedPathGoesRoundAndEndsWhereItBegan) {
  // Each middle point is (7, 1), (7, 7), and so on: four legs of 6, hence length 24.
  ComputedPath loop = ComputePath(MakePath({{0, 0, 100}, {8, 0, 100}, {8, 8, 100}, {0, 8, 100}}, true, true));
  // One middle point per corner, starting at the corner of the second point.
  ExpectPoints(loop.points, {{7, 1, 100}, {7, 7, 100}, {1, 7, 100}, {1, 1, 100}, {7, 1, 100}});
  EXPECT_DOUBLE_EQ(loop.length, 24);
}

TEST(ComputedPathTest, SmoothPathsWithFewPoints) {
  EXPECT_TRUE(ComputePath(MakePath({}, true, false)).points.empty());
  EXPECT_TRUE(ComputePath(MakePath({}, true, true)).points.empty());
  // A single point is doubled, and two points pass through unchanged.
  ExpectPoints(ComputePath(MakePath({{3, 4, 100}}, true, false)).points, {{3, 4, 100}, {3, 4, 100}});
  ExpectPoints(ComputePath(MakePath({{3, 4, 100}, {9, 4, 100}}, true, false)).points, {{3, 4, 100}, {9, 4, 100}});
}

TEST(ComputedPathTest, HostileCoordinatesStayBounded) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double far : {1e300, inf, std::nan("")}) {
    // Far, infinite and NaN coordinates must still cap the point count at 2^21, and sampling must
    // return.
    ComputedPath p = ComputePath(MakePath({{0, 0, 100}, {far, 0, 100}, {far, far, 100}, {0, far, 100}}, true, true));
    EXPECT_LE(p.points.size(), size_t(1) << 21) << far;
    PathPointAt(p, 0.5);
  }
}

TEST(ComputedPathTest, PointAtInterpolatesByLength) {
  // Pieces of 0, 10 and 30, total 40. t = 0.125 is 5 along, midway through the second piece, with
  // speed (100 + 50) / 2. t = 0.5 is 20 along, a third of the way into the last piece: 50 - 50/3 =
  // 100/3.
  ComputedPath p = ComputePath(MakePath({{0, 0, 100}, {0, 0, 100}, {10, 0, 50}, {10, 30, 0}}, false, false));
  struct Case {
    double t, x, y, speed;
  } cases[] = {
      {-1, 0, 0, 100},   // clamped to the start
      {0, 0, 0, 100},    {0.125, 5, 0, 75},  // across the piece after the repeated point
      {0.25, 10, 0, 50}, {0.5, 10, 10, 100.0 / 3}, {1, 10, 30, 0}, {7, 10, 30, 0},
      {std::nan(""), 0, 0, 100},
  };
  for (const Case& c : cases) {
    PathPoint q = PathPointAt(p, c.t);
    EXPECT_DOUBLE_EQ(q.x, c.x) << "t " << c.t;
    EXPECT_DOUBLE_EQ(q.y, c.y) << "t " << c.t;
    EXPECT_NEAR(q.speed, c.speed, 1e-12) << "t " << c.t;
  }
}

TEST(ComputedPathTest, PointAtWithoutLength) {
  // With no points the sample is (0, 0) at speed 100; with zero length it is the first point.
  PathPoint none = PathPointAt(ComputedPath{}, 0.5);
  EXPECT_EQ(none, (PathPoint{0, 0, 100}));
  ComputedPath still = ComputePath(MakePath({{4, 5, 60}, {4, 5, 80}}, false, false));
  EXPECT_EQ(PathPointAt(still, 0.7), (PathPoint{4, 5, 60}));
}

TEST(ComputedPathTest, GeometryFollowsChangesOfThePath) {
  GameData data;
  data.paths.Add("line", std::make_unique<CPath>(MakePath({{0, 0, 100}, {10, 0, 100}}, false, false)));
  PathGeometry geometry;
  // Indices outside the path list give null.
  EXPECT_EQ(geometry.Get(data, 1), nullptr);
  EXPECT_EQ(geometry.Get(data, -1), nullptr);
  EXPECT_EQ(geometry.Get(data, 0)->length, 10);
  // No invalidation is called: each Get must see the edited points, closed flag and kind. The
  // added leg makes the length 10 + 20.
  data.paths.Get(0)->points.push_back({10, 20, 100});
  EXPECT_EQ(geometry.Get(data, 0)->length, 30);
  data.paths.Get(0)->closed = true;
  // Closing adds the way back from (10, 20), sqrt(100 + 400).
  EXPECT_DOUBLE_EQ(geometry.Get(data, 0)->length, 30 + std::sqrt(500.0));
  data.paths.Get(0)->kind = 1;  // the curve cuts the three corners
  EXPECT_LT(geometry.Get(data, 0)->length, 30 + std::sqrt(500.0) - 1);
}

}  // namespace
}  // namespace qv
