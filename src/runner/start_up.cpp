/*
 * Drives a game run from start to end. It loads the game data behind the loading window, runs a
 * fixed table of preparation steps with their progress percentages, and runs the main loop with
 * the debug window open. At the end it stops the sounds and removes the included files. Both
 * RunGame overloads share LoadAndRun and differ only in how the data is opened. Loading and
 * running catch exceptions separately, so each has its own message, and each failure gives exit
 * code 1.
 */
#include "runner/start_up.h"

#include <exception>

#include "audio/connect_audio.h"
#include "dialogs/debug_window.h"
#include "dialogs/dialog_state.h"
#include "graphics/connect_graphics.h"
#include "graphics/image_files/image_loader.h"
#include "platform/platform.h"
#include "runner/game_loader.h"
#include "functions/included_files.h"
#include "runner/load_form.h"
#include "runner/particle_canvas.h"
#include "runner/screen_with_dialogs.h"
#include "runner/splash_video_sound.h"
#include "runner/start_up_messages.h"
#include "runtime/extension_calls.h"
#include "runtime/game.h"
#include "runtime/main_loop.h"
#include "runtime/prepare.h"
#include "runtime/secure_mode.h"
#include "script/rvalue.h"

namespace qv {

namespace {

// One preparation step. percent and message go to the loading window before run is called.
struct PreparationStep {
  int percent;
  const char* message;
  bool (*run)(Game&);
  const char* failure;  // nullptr: the step reports its own failure
};

// Always succeeds, so problems exporting the files never stop preparation.
bool ExtractIncludedFiles(Game& game) {
  ExportAllIncludedFiles(game);
  return true;
}

// A failure here stops the sound system that the step before started. Particles, and the
// dialogs that show over the game (F1's information, splash screens), need the screen.
bool PrepareGraphicsParticlesOrStopSounds(Game& game) {
  if (!PrepareGraphics(game)) {
    ShutdownSounds(game);
    return false;
  }
  // The dialogs wrap the screen that PrepareGraphics made. This second ConnectParticles call adds
  // the depth hooks now that graphics exist.
  AddDialogsToScreen(game);
  DialogsOf(game).read_picture = &LoadImageFile;
  DialogsOf(game).video_sound = &MakeSplashVideoSound;
  ConnectParticles(game);
  return true;
}

// Steps run in this order, because later steps rely on earlier ones, for example the graphics step
// on the sounds. The percentages rise so the bar only grows: with a 284-pixel bar, the 62 percent
// step fills 176 pixels.
constexpr PreparationStep kPreparationSteps[] = {
    {50, "Extracting included files", ExtractIncludedFiles, nullptr},
    {55, "Preparing extension pacakges", PrepareExtensionPackages, "Failed to prepare extension packages."},
    {60, "Preparing constants", DefineUserConstants, "Failed to define the constants."},
    {61, "Preparing triggers", CompileTriggers, "Failed to prepare triggers."},
    {62, "Compiling scripts", CompileScripts, "Failed to compile the scripts."},
    {70, "Compiling time line actions", CompileTimeLineActions, "Failed to compile the actions in the time lines."},
    {72, "Compiling object actions", CompileObjectActions, "Failed to compile the actions in the objects."},
    {80, "Preparing sounds", PrepareSounds, "Failed to prepare the sounds."},
    {90, "Preparing graphics", PrepareGraphicsParticlesOrStopSounds, nullptr},
};

}  // namespace

bool PrepareGame(Game& game, LoadForm& load_form) {
  game.platform.SetProcessPriority(game.data.settings.priority);
  game.platform.AllowScreenSaver(!game.data.settings.disable_screen_savers);
  // The first failing step ends preparation. Later steps are not run and the loading window is not
  // hidden here.
  for (const PreparationStep& step : kPreparationSteps) {
    load_form.SetProgress(step.percent, step.message);
    if (!step.run(game)) {
      if (step.failure) ShowStartUpMessage(game, step.failure);
      return false;
    }
  }
  // On success the bar is shown full before the window goes away.
  load_form.SetProgress(100, "Ready");
  load_form.Hide();
  return true;
}

void ShutdownGame(Game& game) {
  ShutdownSounds(game);
  RemoveIncludedFilesAtEnd(game);
}

namespace {

template <typename Open>
int LoadAndRun(Game& game, Open open) {
  // Secure mode is set from the preferences before anything is loaded, so it applies during
  // loading as well.
  game.runtime.secure_mode = SecureModeFromPreferences(game.registry);
  LoadForm load_form(game.platform, game.options.verbose);
  try {
    // A false from open ends the run with 1 without showing a message here.
    if (!open(load_form)) return 1;
  } catch (const std::exception&) {
    ShowStartUpMessage(game, msg::kCorruptedGameData);
    return 1;
  }
  try {
    if (!PrepareGame(game, load_form)) return 1;
    OpenDebugWindow(game);
    RunMainLoop(game);
    // Paused from the debug window: it stays usable until the game runs out or stops.
    if (game.debug_monitor) game.debug_monitor->WhilePaused(game);
    // The monitor is dropped before shutdown so nothing uses it while sounds stop.
    game.debug_monitor.reset();
  } catch (const std::exception&) {
    ShowStartUpMessage(game, msg::kUnexpectedRunError);
    return 1;
  }
  ShutdownGame(game);
  // A game ended by an error (aborting) reports it in the exit code too.
  return game.runtime.aborting ? 1 : 0;
}

}  // namespace

int RunGame(Game& game) {
  // This overload reads the game data through OpenGameData's own source.
  return LoadAndRun(game, [&game](LoadForm& load_form) { return OpenGameData(game, load_form); });
}

int RunGame(Game& game, CStream& file) {
  // This overload reads the game data from the stream the caller passes in.
  return LoadAndRun(game, [&](LoadForm& load_form) { return OpenGameData(game, file, load_form); });
}

}  // namespace qv
