#pragma once

namespace qv {

// 0 normal, 1 above normal, 2 high. Raising priority usually needs privileges;
// when the system refuses, the game simply runs at normal priority.
void ApplyProcessPriority(int level);

}  // namespace qv
