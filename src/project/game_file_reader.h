#pragma once
// A game file read as the runner reads it (bare data, our standalone games, games
// built for Windows), but only into data: nothing is run, nothing is written to disk,
// and the loading pictures stay in the settings.
#include <cstddef>
#include <string>

#include "resources/game_data.h"

namespace qv {

struct GameFile {
  GameData data;
  bool debug_mode = false;
  size_t file_size = 0;
  size_t data_offset = 0;  // where the header was found
};

// Throws PackError naming the file with the runner's own message when the file cannot
// be read or is not a valid game.
GameFile ReadGameFile(const std::string& path);

}  // namespace qv
