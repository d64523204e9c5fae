#pragma once

namespace qv {

// -3 idle, -2 lowest, -1 below normal, 0 normal, 1 above normal, 2 high, 3 highest;
// anything else is normal. Only the nice value changes, never the scheduling policy.
// Raising priority usually needs privileges; when the system refuses, the game simply
// runs at the priority it has.
void ApplyProcessPriority(int level);
// The nice value a level asks for.
int NiceValueOf(int level);

}  // namespace qv
