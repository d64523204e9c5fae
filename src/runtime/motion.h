#pragma once
// The motion of one instance in a step before its path and its move: friction slows it
// down, gravity pulls it.
namespace qv {

class CInstance;

void MotionStep(CInstance& inst);

}  // namespace qv
