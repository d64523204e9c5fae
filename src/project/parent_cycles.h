#pragma once
// Objects whose parent chains come back to themselves.
#include <cstdint>
#include <vector>

namespace qv {

// `parents[i]` is object i's parent (-1 none; out of range counts as none). Each cycle
// once, as the objects in chain order starting from its lowest index.
std::vector<std::vector<int32_t>> FindParentCycles(const std::vector<int32_t>& parents);

}  // namespace qv
