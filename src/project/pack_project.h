#pragma once
// A project folder made into game data in memory: what qvpack writes to a file and what
// qvrun DIR runs without writing anything.
#include <cstdint>
#include <string>
#include <vector>

#include "project/project.h"

namespace qv {

// The bare game data (the header at offset 0) of the folder. Throws PackError naming the
// file and line of every problem, as LoadProject does; the warnings of a folder that
// packs go to `warnings` when given.
std::vector<uint8_t> PackProject(const std::string& dir, const LoadOptions& options = {},
                                 std::vector<std::string>* warnings = nullptr);

}  // namespace qv
