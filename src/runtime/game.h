#pragma once
// The one object that holds the state of a running game. main() owns it; every
// subsystem reaches it through what it is passed, never through globals.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/random_generator.h"
#include "platform/platform.h"
#include "platform/registry_store.h"
#include "platform/temp_dir.h"
#include "resources/game_data.h"
#include "runtime/debug_monitor.h"
#include "runtime/error_report.h"
#include "runtime/extension_calls.h"
#include "runtime/game_runtime.h"
#include "runtime/input_relay.h"
#include "runtime/instance_world.h"
#include "runtime/native_calls.h"
#include "runtime/particle_stage.h"
#include "runtime/resource_names.h"
#include "runtime/screen.h"
#include "script/script_engine.h"

namespace qv {

struct GraphicsState;
struct FileTables;
struct ParticleState;
struct AudioState;
class Multiplayer;

// Owned through deleters defined with their subsystems, so this header stays light.
struct GraphicsStateDeleter {
  void operator()(GraphicsState* state) const;
};
struct ParticleStateDeleter {
  void operator()(ParticleState* state) const;
};

// Owned through a deleter defined with the file functions.
struct FileTablesDeleter {
  void operator()(FileTables* tables) const;
};

struct DialogState;

// Owned through a deleter defined with the dialogs, likewise.
struct DialogStateDeleter {
  void operator()(DialogState* state) const;
};

struct DataStructures;

// Defined with the data-structure functions, for the same reason.
struct DataStructuresDeleter {
  void operator()(DataStructures* state) const;
};

// Owned through a deleter defined with the multiplayer subsystem.
struct MultiplayerDeleter {
  void operator()(Multiplayer* multiplayer) const;
};

// Likewise with the audio subsystem.
struct AudioStateDeleter {
  void operator()(AudioState* state) const;
};

struct ScreenshotRequest {
  int64_t step = 0;  // saved once this many steps have run
  std::string file;
};

struct SaveRequest {
  int64_t step = 0;  // written once this many steps of the run have passed
  std::string file;
};

struct FrameScreenshotRequest {
  int64_t frame = 0;  // saved when this many frames have been presented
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
  bool verbose = false;  // loading progress on standard error
  std::vector<ScreenshotRequest> screenshots;  // PNG files of the presented frame
  std::string registry_file;  // empty: this user's registry store
  std::vector<SaveRequest> saves;              // savestates (--save-at)
  std::string load_file;                       // a save loaded before the first step (--load)
  std::vector<FrameScreenshotRequest> frame_screenshots;  // counted in frames, transitions' included
  std::string audio_out;  // headless: a WAV file of what would have been heard
};

struct Game {
  Game(Platform& p, RunOptions o) : platform(p), options(std::move(o)) { SeedRandom(); }

  // At start, at every restart and on randomize: --seed makes runs repeat, otherwise
  // the clock decides.
  void SeedRandom() {
    if (options.seed_given) {
      random.SetSeed(static_cast<uint32_t>(static_cast<uint64_t>(options.seed)));
    } else {
      random.SetSeed(static_cast<uint32_t>(static_cast<uint64_t>(platform.CalendarMicros())));
    }
  }

  Platform& platform;
  RunOptions options;
  RegistryStore registry{options.registry_file};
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
  std::unique_ptr<Screen> screen = std::make_unique<Screen>();
  std::unique_ptr<InputRelay> input_relay;  // scripted input and recording; usually none
  // The debug window of a game built in debug mode, shown only where there is a screen.
  std::unique_ptr<DebugMonitor> debug_monitor;
  // The window, device, textures and drawing state; null until graphics are prepared.
  std::unique_ptr<GraphicsState, GraphicsStateDeleter> graphics;
  // Particle types and systems; made on first use.
  std::unique_ptr<ParticleState, ParticleStateDeleter> particles;
  std::unique_ptr<ParticleStage> particle_stage = std::make_unique<ParticleStage>();
  std::vector<std::string> exported_files;  // included files this run wrote
  // Open files, the file search, the ini file and started programs; made at first use.
  std::unique_ptr<FileTables, FileTablesDeleter> files;
  // The look of the message dialogs, kept between them; null until a dialog needs it.
  std::unique_ptr<DialogState, DialogStateDeleter> dialogs;
  NativeCalls native_calls;
  ExtensionCalls extensions{*this};
  // The scripts' stacks, queues, lists, maps, priority queues and grids; null until used.
  std::unique_ptr<DataStructures, DataStructuresDeleter> data_structures;
  // Connections, sessions, shared data and messages; made at first use.
  std::unique_ptr<Multiplayer, MultiplayerDeleter> multiplayer;
  // The mixer, samples and media devices; null until the sounds are prepared. Last, so
  // the sound device stops before anything it plays goes.
  std::unique_ptr<AudioState, AudioStateDeleter> audio;
};

}  // namespace qv
