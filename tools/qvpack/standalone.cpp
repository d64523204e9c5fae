/*
 * Builds a standalone game from the runner's own bytes, then zero padding up to the next offset
 * where a data header may start, then the packed data. Also finds a default runner to copy.
 */
#include "standalone.h"

#include <filesystem>

#include "base/cstream.h"
#include "platform/program_path.h"
#include "project/pack_error.h"
#include "resources/game_file_format.h"

namespace qv {

namespace fs = std::filesystem;

std::vector<uint8_t> MakeStandalone(const std::string& runner_path, const std::vector<uint8_t>& data) {
  qv::CStream runner;
  try {
    runner = qv::CStream::LoadFromFile(runner_path);
  } catch (const qv::StreamError& e) {
    // A read failure becomes a PackError, which main reports like a project problem.
    throw PackError(runner_path, 0, "cannot read the runner");
  }
  // The runner finds the first mark; one inside its own bytes would hide the game.
  if (qv::FindDataHeader(runner) == qv::HeaderSearch::kFound)
    throw PackError(runner_path, 0, "the runner already holds game data or a stray header mark");
  std::vector<uint8_t> out = runner.TakeBytes();
  // The zero padding lets the runner's header search reach the start of the data.
  out.resize(qv::NextHeaderCandidate(out.size()), 0);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::string DefaultRunnerPath() {
  fs::path self = qv::ProgramPath();
  if (self.empty()) return {};
  std::error_code ec;
  // Looks beside the program first, then at a path relative to it in a build tree;
  // weakly_canonical resolves the ".." parts.
  for (fs::path candidate : {self.parent_path() / "qvrun", self.parent_path() / "../../apps/qvrun/qvrun"})
    if (fs::exists(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
  return {};
}

}  // namespace qv
