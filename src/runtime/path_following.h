#pragma once
// Instances following a path resource: starting, and the move of each step with the
// end actions (stop, restart, continue from here, reverse).
#include <cstdint>

namespace qv {

struct ComputedPath;
struct Game;
class CInstance;

// The path starts at its end when the speed is negative; `relative` keeps the instance
// where it is, otherwise it is put on the path's first (or last) point. A missing or
// empty path, or a negative scale, stops any path instead.
void StartPath(Game& game, CInstance& inst, int32_t path, bool relative, double speed, double scale,
               double orientation, int32_t endaction);

// Moves the instance along its path (leaving it without speed); true when it passed an
// end of the path in this step.
bool PathStep(Game& game, CInstance& inst);

// PathStep in two halves. The path the instance moves along in this step; nullptr when
// the step leaves it be (no path, speed 0, no length, scale 0).
const ComputedPath* MovingPath(Game& game, const CInstance& inst);
// `unsettled`: the speed components were changed without working out direction and
// speed, so they are worked out from the new components whatever they are.
bool MoveAlongPath(Game& game, CInstance& inst, const ComputedPath& path, bool unsettled);

}  // namespace qv
