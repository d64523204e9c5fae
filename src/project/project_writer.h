#pragma once
// The inverse of LoadProject: game data written as a project folder that packs back to
// data reading the same, field for field.
#include <string>
#include <vector>

#include "resources/game_data.h"

namespace qv {

struct ProjectWriteResult {
  // What the folder cannot say exactly, one line each; packing it then gives other data.
  std::vector<std::string> warnings;
};

// `dir` must not exist or be empty. Throws PackError naming the file that cannot be
// written. `source` names the game in the comment at the top of game.toml.
ProjectWriteResult WriteProject(const GameData& data, bool debug_mode, const std::string& dir,
                                const std::string& source);

}  // namespace qv
