#pragma once
// The motion of one instance in a step before its move: friction slows it down, gravity
// pulls it, its path carries it.
#include <cmath>
#include <limits>

namespace qv {

struct Game;
class CInstance;

// The cosine and sine of the gravity direction last seen: a room of instances falling
// the same way works them out once.
struct GravityTurn {
  double direction = std::numeric_limits<double>::quiet_NaN();
  double cos = 1, sin = 0;
};

// Friction, then gravity. With `defer`, the direction and speed that gravity's change of
// the components gives are left to be worked out by the caller; true when they were.
bool MotionStep(CInstance& inst, GravityTurn& turn, bool defer = false);

// The motion stage's work on one instance before it moves by its speed: friction and
// gravity, then its path. True when the path passed an end in this step.
bool AdvanceMotion(Game& game, CInstance& inst);

}  // namespace qv
