/*
 * Finds cycles in the parent links of objects. Each start follows parent links, marking objects,
 * until it reaches a settled object, none, or one of its own walk, which closes a cycle. Each
 * object is walked once in total.
 */
#include "project/parent_cycles.h"

#include <algorithm>

namespace qv {

std::vector<std::vector<int32_t>> FindParentCycles(const std::vector<int32_t>& parents) {
  const int32_t count = int32_t(parents.size());
  auto parent_of = [&](int32_t i) {
    int32_t p = parents[size_t(i)];
    return p >= 0 && p < count ? p : -1;
  };
  // 0 unvisited, 1 on the walk in progress, 2 settled.
  std::vector<uint8_t> state(parents.size(), 0);
  std::vector<std::vector<int32_t>> cycles;
  for (int32_t start = 0; start < count; ++start) {
    std::vector<int32_t> walk;
    int32_t i = start;
    while (i >= 0 && state[size_t(i)] == 0) {
      state[size_t(i)] = 1;
      walk.push_back(i);
      i = parent_of(i);
    }
    // With parents {1,2,0}, the walk 0,1,2 returns to 0, giving cycle [0,1,2]. Reaching an object
    // marked 2 means its cycle, if any, is already listed.
    if (i >= 0 && state[size_t(i)] == 1) {
      std::vector<int32_t> cycle(std::find(walk.begin(), walk.end(), i), walk.end());
      // Rotating to the lowest index gives each cycle one fixed form.
      std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
      cycles.push_back(std::move(cycle));
    }
    for (int32_t w : walk) state[size_t(w)] = 2;
  }
  return cycles;
}

}  // namespace qv
