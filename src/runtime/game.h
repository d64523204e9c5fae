#pragma once
// The one object that holds the state of a running game. main() owns it; every
// subsystem reaches it through what it is passed, never through globals.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/random_generator.h"
#include "platform/platform.h"
#include "platform/temp_dir.h"
#include "resources/game_data.h"
#include "runtime/error_report.h"
#include "runtime/game_runtime.h"
#include "runtime/instance_world.h"
#include "runtime/resource_names.h"
#include "script/script_engine.h"

namespace qv {

class Platform;
class CInstance;
struct Game;
struct GraphicsState;

// Owned through a deleter defined with the graphics subsystem, so this header stays light.
struct GraphicsStateDeleter {
  void operator()(GraphicsState* state) const;
};

// Stages that subsystems above the runtime fill in (drawing, input, motion, ...).
// Each does nothing until its subsystem is connected.
struct GameHooks {
  using GameHook = std::function<void(Game&)>;
  using FileHook = std::function<void(Game&, const std::string&)>;
  GameHook draw_screen = [](Game&) {};
  // On entering a room: the drawing region, window and used area fit the room or its views.
  GameHook size_region_for_room = [](Game&) {};
  GameHook present_frame = [](Game&) {};
  GameHook input_events = [](Game&) {};
  GameHook collision_events = [](Game&) {};
  GameHook particles_step = [](Game&) {};
  GameHook show_game_information = [](Game&) {};
  GameHook toggle_full_screen = [](Game&) {};
  GameHook take_screenshot = [](Game&) {};
  std::function<void(Game&, CInstance*)> apply_motion = [](Game&, CInstance*) {};
  FileHook save_game = [](Game&, const std::string&) {};
  FileHook load_game = [](Game&, const std::string&) {};
};

struct ScreenshotRequest {
  int64_t step = 0;  // saved once this many steps have run
  std::string file;
};

struct RunOptions {
  std::string game_file;             // empty: the data is appended to our own executable
  std::vector<std::string> parameters;  // given to the game's scripts
  bool headless = false;
  int64_t max_steps = -1;
  bool seed_given = false;
  int64_t seed = 0;
  bool trace = false;
  std::vector<ScreenshotRequest> screenshots;  // PNG files of the presented frame
};

struct Game {
  Game(Platform& p, RunOptions o) : platform(p), options(std::move(o)) { SeedRandom(); }

  // At start, at every restart and on randomize: --seed makes runs repeat, otherwise
  // the clock decides.
  void SeedRandom() {
    if (options.seed_given) {
      random.SetSeed(static_cast<uint32_t>(static_cast<uint64_t>(options.seed)));
    } else {
      random.SetSeed(static_cast<uint32_t>(static_cast<uint64_t>(platform.MicroTime())));
    }
  }

  Platform& platform;
  RunOptions options;
  std::string app_title;   // the game file's name without folder and extension
  std::string executable;  // the file holding the data
  TempDir temp;

  bool debug_mode = false;
  GameData data;
  RandomGenerator random;
  ScriptEngine script;
  GameRuntime runtime;
  RoomWorld world{runtime};
  GameErrorReporter error_reporter{*this};
  std::unique_ptr<GameResourceNames> resource_names;
  GameHooks hooks;
  // The window, device, textures and drawing state; null until graphics are prepared.
  std::unique_ptr<GraphicsState, GraphicsStateDeleter> graphics;
  std::vector<std::string> exported_files;  // included files this run wrote
};

}  // namespace qv
