#pragma once
// What movement keeps across steps: the computed paths and the planning grids.
#include "runtime/computed_path.h"
#include "runtime/motion_grid.h"

namespace qv {

struct MotionState {
  PathGeometry paths;
  GridList grids;
};

}  // namespace qv
