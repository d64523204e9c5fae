#pragma once
// Where the builder writes and which runner it copies: checked before anything is
// read, and the writing itself with the system's reason for a failure.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// "" when `output` may be written; otherwise why not: it lies inside the project
// folder, where the next pack would meet it, or is the folder or one of its files.
std::string OutputProblem(const std::string& project_dir, const std::string& output);
// "" when `path` is a runner: an executable ELF file holding the runner's usage text.
std::string RunnerProblem(const std::string& path);
// Writes `bytes` to `path` (executable when asked); "" or "cannot write PATH: REASON".
std::string WriteOutput(const std::string& path, const std::vector<uint8_t>& bytes, bool executable);

}  // namespace qv
