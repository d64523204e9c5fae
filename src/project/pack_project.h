#pragma once
// A project folder made into game data in memory: what qvpack writes to a file and what
// qvrun DIR runs without writing anything.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The bare game data (the header at offset 0) of the folder. Throws PackError naming the
// file and line of a problem, as LoadProject does.
std::vector<uint8_t> PackProject(const std::string& dir);

}  // namespace qv
