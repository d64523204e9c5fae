#pragma once

namespace qv {

class FunctionRegistry;

// motion_set, move_towards_point, move_snap, move_wrap, distance_to_*, path_start,
// path_end and the path actions.
void RegisterMotionFunctions(FunctionRegistry& registry);
// mp_grid_*: planning grids and the paths found through them.
void RegisterGridFunctions(FunctionRegistry& registry);
// mp_linear_*, mp_potential_*, move_random and their actions: stepping round obstacles.
void RegisterPlanningFunctions(FunctionRegistry& registry);

}  // namespace qv
