#pragma once
#include <string>
#include <vector>

namespace qv {

// A copy of the runner with the game data appended at the next header offset.
// Throws PackError when the runner itself holds the header mark at an offset the
// runner would search first.
std::vector<uint8_t> MakeStandalone(const std::string& runner_path, const std::vector<uint8_t>& data);
// The qvrun installed beside qvpack (or in the build tree); empty when none is found.
std::string DefaultRunnerPath();

}  // namespace qv
