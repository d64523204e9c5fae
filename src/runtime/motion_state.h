#pragma once
// What movement keeps across steps: the computed paths, the planning grids and the
// last gravity turn.
#include "runtime/computed_path.h"
#include "runtime/motion.h"
#include "runtime/motion_grid.h"

namespace qv {

struct MotionState {
  PathGeometry paths;
  GridList grids;
  GravityTurn gravity;
};

}  // namespace qv
