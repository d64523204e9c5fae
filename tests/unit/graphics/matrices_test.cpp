/*
 * Tests the matrix helpers that place the room on screen. MakeViewProjection builds a view and a
 * projection from a view rectangle, an angle and a perspective flag, and Project runs a room point
 * through both. The tests check that view corners land on the ±1 edges, that turning moves the
 * room's right edge to the top, and that the left-handed ortho, look-at, perspective and rotation
 * helpers give their expected entries and depths.
 */
#include <gtest/gtest.h>

#include <utility>

#include "base/numbers.h"
#include "graphics/matrices.h"

namespace qv {
namespace {

// The view matrix is applied first, then the projection, giving target coordinates from -1 to 1.
Vector3 Project(const ViewProjection& vp, double x, double y) {
  return TransformPoint(TransformPoint({x, y, 0}, vp.view), vp.projection);
}

TEST(Matrices, TheCameraMapsTheViewOntoTheWholeTarget) {
  // A view at (100,50) of size 200x100: its corners (100,50) and (300,150) must map to (-1,1) and
  // (1,-1), at a depth between 0 and 1.
  ViewProjection vp = MakeViewProjection(100, 50, 200, 100, 0, false);
  Vector3 top_left = Project(vp, 100, 50);
  Vector3 bottom_right = Project(vp, 300, 150);
  EXPECT_NEAR(top_left.x, -1, 1e-9);
  EXPECT_NEAR(top_left.y, 1, 1e-9);  // y points down on screen: top is +1
  EXPECT_NEAR(bottom_right.x, 1, 1e-9);
  EXPECT_NEAR(bottom_right.y, -1, 1e-9);
  EXPECT_GT(top_left.z, 0);
  EXPECT_LT(top_left.z, 1);
}

TEST(Matrices, ATurnedViewShowsTheRoomsRightEdgeAtTheTop) {
  // The same turn the mouse mapping undoes (see views_test).
  ViewProjection vp = MakeViewProjection(0, 0, 100, 100, 90, false);
  // The middle of the room's right edge, (100,50), lands at the top centre (0,1).
  Vector3 p = Project(vp, 100, 50);
  EXPECT_NEAR(p.x, 0, 1e-9);
  EXPECT_NEAR(p.y, 1, 1e-9);
}

TEST(Matrices, LeftHandedHelpersMatchTheirDefinitions) {
  // The entries follow from the arguments: 2/200 = 0.01, 2/100 = 0.02, 1/(101-1) = 0.01 and
  // -1/(101-1) = -0.01.
  Matrix4 o = OrthoLH(200, 100, 1, 101);
  EXPECT_DOUBLE_EQ(o.m[0][0], 0.01);
  EXPECT_DOUBLE_EQ(o.m[1][1], 0.02);
  EXPECT_DOUBLE_EQ(o.m[2][2], 0.01);
  EXPECT_DOUBLE_EQ(o.m[3][2], -0.01);
  // Looking from z = -10 at the origin, (1,2,0) keeps its x and y and sits at view depth 10.
  Matrix4 look = LookAtLH({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
  Vector3 p = TransformPoint({1, 2, 0}, look);
  EXPECT_DOUBLE_EQ(p.x, 1);
  EXPECT_DOUBLE_EQ(p.y, 2);
  EXPECT_DOUBLE_EQ(p.z, 10);
  Matrix4 persp = PerspectiveLH(2, 2, 1, 100);
  // m[2][3] = 1 copies z into w, so the near plane z = 1 goes to depth 0 and the far plane z = 100
  // to depth 1.
  EXPECT_DOUBLE_EQ(persp.m[2][3], 1);
  EXPECT_DOUBLE_EQ(TransformPoint({0, 0, 1}, persp).z, 0);
  EXPECT_NEAR(TransformPoint({0, 0, 100}, persp).z, 1, 1e-12);
}

TEST(Matrices, ThePerspectiveCameraKeepsTheRoomsTopAtTheTop) {
  // With the perspective flag, the corners still map to ±1 and the top stays at +1.
  ViewProjection vp = MakeViewProjection(0, 0, 200, 100, 0, true);
  Vector3 top_left = Project(vp, 0, 0);
  Vector3 bottom_right = Project(vp, 200, 100);
  EXPECT_NEAR(top_left.x, -1, 1e-9);
  EXPECT_NEAR(top_left.y, 1, 1e-9);
  EXPECT_NEAR(bottom_right.x, 1, 1e-9);
  EXPECT_NEAR(bottom_right.y, -1, 1e-9);
}

TEST(Matrices, ARotationAddedAfterATranslationTurnsAboutTheOrigin) {
  // Games turn by minus their angle: 90 degrees counter-clockwise on the default camera.
  const Matrix4 world = Multiply(Translation(10, 0, 0), RotationZ(-kPi / 2));
  // The origin is moved to (10,0,0) first, then turned about the origin by -90 degrees, which
  // gives (0,-10,0).
  Vector3 p = TransformPoint({0, 0, 0}, world);
  EXPECT_NEAR(p.x, 0, 1e-9);
  EXPECT_NEAR(p.y, -10, 1e-9);
  EXPECT_NEAR(p.z, 0, 1e-9);
}

// Axis length does not matter, and a negative z axis matches RotationZ turned the other way.
TEST(Matrices, RotationAboutAnAxisMatchesTheRotationsAboutTheAxes) {
  const double a = 0.7;
  const std::pair<Vector3, Matrix4> cases[] = {
      {{1, 0, 0}, RotationX(a)}, {{0, 2, 0}, RotationY(a)}, {{0, 0, -3}, RotationZ(-a)}};
  for (const auto& [axis, expected] : cases) {
    const Matrix4 m = RotationAxis(axis, a);
    for (size_t i = 0; i < 4; ++i)
      for (size_t j = 0; j < 4; ++j) EXPECT_NEAR(m.m[i][j], expected.m[i][j], 1e-12) << i << "," << j;
  }
}

TEST(Matrices, TheFieldOfViewProjectionPutsTheNearAndFarPlanesAtZeroAndOne) {
  const Matrix4 p = PerspectiveFovLH(kPi / 2, 2, 1, 100);
  EXPECT_NEAR(TransformPoint({0, 0, 1}, p).z, 0, 1e-12);
  EXPECT_NEAR(TransformPoint({0, 0, 100}, p).z, 1, 1e-12);
  // 90 degrees tall: a point as high as it is far is at the top edge.
  EXPECT_NEAR(TransformPoint({0, 10, 10}, p).y, 1, 1e-12);
  // An aspect of 2 makes the view twice as wide, so x = 20 at depth 10 reaches the right edge.
  EXPECT_NEAR(TransformPoint({20, 0, 10}, p).x, 1, 1e-12);
}

}  // namespace
}  // namespace qv
