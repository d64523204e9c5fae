#include "runtime/motion.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "base/numbers.h"
#include "runtime/game.h"
#include "runtime/path_following.h"

namespace qv {

bool MotionStep(CInstance& inst, GravityTurn& turn, bool defer) {
  if (inst.friction != 0) {
    const double s = inst.speed;
    const double n = s > 0 ? s - inst.friction : s + inst.friction;
    // Friction stops an instance; it never turns it round.
    if ((s > 0 && n < 0) || (s < 0 && n > 0)) {
      inst.SetSpeed(0);
    } else if (s != 0) {
      inst.SetSpeed(n);
    }
  }
  if (inst.gravity == 0) return false;
  // MotionAdd with the turn kept from the last instance (compared by bits, so -0 and
  // NaN directions get their own).
  if (std::bit_cast<uint64_t>(inst.gravity_direction) != std::bit_cast<uint64_t>(turn.direction)) {
    turn.direction = inst.gravity_direction;
    turn.cos = std::cos(turn.direction * kPi / 180.0);
    turn.sin = std::sin(turn.direction * kPi / 180.0);
  }
  const double h = inst.hspeed + turn.cos * inst.gravity, v = inst.vspeed - turn.sin * inst.gravity;
  if (defer) {
    inst.hspeed = h;
    inst.vspeed = v;
  } else {
    inst.SetSpeedComponents(h, v);
  }
  return defer;
}

bool AdvanceMotion(Game& game, CInstance& inst) {
  // A path step sets the components again at once; direction and speed are worked out
  // there, once.
  const ComputedPath* path = MovingPath(game, inst);
  const bool unsettled = MotionStep(inst, game.runtime.motion.gravity, path != nullptr);
  return path && MoveAlongPath(game, inst, *path, unsettled);
}

}  // namespace qv
