#pragma once
// What movement keeps across steps: the computed paths, the planning grids, the last
// gravity turn and how potential-field steps turn.
#include "runtime/computed_path.h"
#include "runtime/motion.h"
#include "runtime/motion_grid.h"
#include "runtime/motion_planning.h"

namespace qv {

struct MotionState {
  PathGeometry paths;
  GridList grids;
  GravityTurn gravity;
  PotentialSettings potential;
};

}  // namespace qv
