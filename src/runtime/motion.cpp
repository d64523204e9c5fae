#include "runtime/motion.h"

#include "runtime/instance.h"

namespace qv {

void MotionStep(CInstance& inst) {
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
  if (inst.gravity != 0) inst.MotionAdd(inst.gravity, inst.gravity_direction);
}

}  // namespace qv
