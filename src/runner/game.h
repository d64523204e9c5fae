#pragma once
// The one object that holds the state of a running game. main() owns it; every
// subsystem reaches it through what it is passed, never through globals.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "functions/random_generator.h"
#include "resources/game_data.h"
#include "runner/load_form.h"
#include "runner/temp_dir.h"

namespace qv {

class Platform;

struct RunOptions {
  std::string game_file;             // empty: the data is appended to our own executable
  std::vector<std::string> parameters;  // given to the game's scripts
  bool headless = false;
  int64_t max_steps = -1;
  bool seed_given = false;
  int64_t seed = 0;
  bool trace = false;
};

struct Game {
  Game(Platform& p, RunOptions o) : platform(p), options(std::move(o)), load_form(p) { SeedRandom(); }

  // At start, at every restart and on randomize: --seed makes runs repeat, otherwise
  // the clock decides.
  void SeedRandom() {
    if (options.seed_given) {
      random.SetSeed(static_cast<uint32_t>(static_cast<uint64_t>(options.seed)));
    } else {
      random.SeedFromClock();
    }
  }

  Platform& platform;
  RunOptions options;
  std::string app_title;   // the game file's name without folder and extension
  std::string executable;  // the file holding the data
  TempDir temp;
  LoadForm load_form;

  bool debug_mode = false;
  GameData data;
  RandomGenerator random;
  std::vector<std::string> exported_files;  // included files this run wrote
};

}  // namespace qv
