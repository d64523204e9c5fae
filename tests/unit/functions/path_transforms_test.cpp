/*
 * Tests path transforms on the points' bounding box. Mirror, flip, scale and rotate work about the
 * middle of that box, shift moves every point, and speeds are never changed. ExpectPoints allows
 * an error of 1e-9 because rotation goes through trigonometry.
 */
#include <gtest/gtest.h>

#include "functions/path_transforms.h"

namespace qv {
namespace {

// Points (0, 0), (10, 0), (10, 20): the middle of their box is (5, 10).
std::vector<PathPoint> Triangle() { return {{0, 0, 100}, {10, 0, 50}, {10, 20, 100}}; }

void ExpectPoints(const std::vector<PathPoint>& points, std::vector<std::pair<double, double>> want) {
  ASSERT_EQ(points.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(points[i].x, want[i].first, 1e-9) << i;
    EXPECT_NEAR(points[i].y, want[i].second, 1e-9) << i;
  }
}

TEST(PathTransforms, AboutTheMiddleOfThePointsBox) {
  auto p = Triangle();
  MirrorPath(p);
  ExpectPoints(p, {{10, 0}, {0, 0}, {0, 20}});
  p = Triangle();
  FlipPath(p);
  ExpectPoints(p, {{0, 20}, {10, 20}, {10, 0}});
  p = Triangle();
  // The scale is applied about (5, 10). For the first point, x is 5 + (0 - 5) * 2 = -5 and y is 10
  // + (0 - 10) * 0.5 = 5.
  ScalePath(p, 2, 0.5);
  ExpectPoints(p, {{-5, 5}, {15, 5}, {15, 15}});
  p = Triangle();
  ShiftPath(p, 1, -1);
  ExpectPoints(p, {{1, -1}, {11, -1}, {11, 19}});
  EXPECT_EQ(p[1].speed, 50);
}

TEST(PathTransforms, RotationTurnsCounterClockwiseOnTheScreen) {
  std::vector<PathPoint> p = {{0, 0, 100}, {10, 0, 100}};
  // The box middle is (5, 0), so the left end (0, 0) turns to (5, 5).
  RotatePath(p, 90);
  // The right end goes up, where y is smaller.
  ExpectPoints(p, {{5, 5}, {5, -5}});
  // An empty path has no box, and both transforms leave it empty.
  std::vector<PathPoint> none;
  RotatePath(none, 45);
  ScalePath(none, 2, 2);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace qv
