#include <gtest/gtest.h>

#include "fake_platform.h"
#include "runtime/game.h"
#include "runtime/motion.h"
#include "runtime/path_following.h"

namespace qv {
namespace {

class PathFollowingTest : public ::testing::Test {
 protected:
  PathFollowingTest() : game_(platform_, RunOptions{}) {
    auto line = std::make_unique<CPath>();
    line->closed = false;
    line->points = {{10, 20, 100}, {110, 20, 100}};
    line_ = game_.data.paths.Add("line", std::move(line));
    auto dot = std::make_unique<CPath>();
    dot->points = {{5, 5, 100}};
    dot_ = game_.data.paths.Add("dot", std::move(dot));
    inst_.Create(game_.data, 100001, 300, 400, -1);
  }

  test::FakePlatform platform_;
  Game game_;
  int32_t line_ = -1, dot_ = -1;
  CInstance inst_;
};

TEST_F(PathFollowingTest, PathsThatCannotBeFollowedDoNotStart) {
  StartPath(game_, inst_, line_, false, 4, -1, 0, 0);
  EXPECT_EQ(inst_.path_index, -1) << "negative scale";
  EXPECT_EQ(inst_.x, 300);
  StartPath(game_, inst_, dot_, false, 4, 1, 0, 0);
  EXPECT_EQ(inst_.path_index, -1) << "no length";
  StartPath(game_, inst_, 7, false, 4, 1, 0, 0);
  EXPECT_EQ(inst_.path_index, -1) << "no such path";
  StartPath(game_, inst_, -5, false, 4, 1, 0, 0);
  EXPECT_EQ(inst_.path_index, -5) << "below 0 is kept as given";
  EXPECT_EQ(inst_.x, 300);
}

TEST_F(PathFollowingTest, AbsoluteStartIsOnThePathAndTheOriginFollows) {
  StartPath(game_, inst_, line_, false, -25, 2, 90, 3);
  EXPECT_EQ(inst_.path_position, 1);
  EXPECT_EQ(inst_.path_positionprevious, 1);
  EXPECT_EQ(inst_.x, 110);
  EXPECT_EQ(inst_.y, 20);
  EXPECT_EQ(inst_.path_xstart, 110);
  EXPECT_EQ(inst_.path_scale, 2);
  EXPECT_EQ(inst_.path_orientation, 90);
  EXPECT_EQ(inst_.path_endaction, 3);
}

// End action 1 at speed 4 on a path of length 100 is back at its start after 25 steps.
TEST_F(PathFollowingTest, RestartComesBackToTheStart) {
  StartPath(game_, inst_, line_, true, 4, 1, 0, 1);
  int ends = 0;
  for (int step = 1; step <= 25; ++step) ends += PathStep(game_, inst_) ? 1 : 0;
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(inst_.x, 300, 1e-9);
  EXPECT_EQ(inst_.speed, 0);
}

// Gravity left unsettled for the path step must give what gravity then the path give,
// also when the path's move equals the components gravity left (gravity 2 to the right
// along a path moving 2 to the right): then only gravity works out direction and speed.
TEST_F(PathFollowingTest, DeferredGravityMatchesTheStepsOneAfterAnother) {
  struct Case {
    double speed, gravity_direction, orientation;
  } cases[] = {{0, 270, 270}, {2, 270, 270}, {4, 270, 270}, {2, 0, 0}};
  for (const Case& c : cases) {
    const double speed = c.speed;
    CInstance a = inst_;
    a.gravity = 2;
    a.gravity_direction = c.gravity_direction;
    StartPath(game_, a, line_, true, speed, 1, c.orientation, 0);
    CInstance b = a;
    GravityTurn turn_a, turn_b;
    for (int step = 0; step < 3; ++step) {
      MotionStep(a, turn_a);
      PathStep(game_, a);
      const ComputedPath* path = MovingPath(game_, b);
      const bool unsettled = MotionStep(b, turn_b, path != nullptr);
      if (path) MoveAlongPath(game_, b, *path, unsettled);
      EXPECT_EQ(a.direction, b.direction) << speed;
      EXPECT_EQ(a.speed, b.speed) << speed;
      EXPECT_EQ(a.hspeed, b.hspeed) << speed;
      EXPECT_EQ(a.vspeed, b.vspeed) << speed;
      EXPECT_EQ(a.y, b.y) << speed;
    }
  }
}

}  // namespace
}  // namespace qv
