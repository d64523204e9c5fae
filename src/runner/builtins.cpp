/*
 * Registers every built-in function, variable and constant with a script engine, subsystem after
 * subsystem, and records after each one how far each registry has grown. Function ids are
 * positions in registration order, so anything that resolves names to ids must run after
 * RegisterBuiltins. ConnectScriptEngine calls it and then hands the engine the game's world,
 * resource names, extensions, error reporter and settings.
 */
#include "runner/builtins.h"

#include <iostream>

#include "audio/connect_audio.h"
#include "dialogs/dialog_functions.h"
#include "functions/function_library.h"
#include "graphics/connect_graphics.h"
#include "multiplayer/multiplayer_functions.h"
#include "particles/connect_particles.h"
#include "runner/particle_canvas.h"
#include "runtime/game.h"
#include "runtime/runtime_builtins.h"
#include "script/debug_functions.h"
#include "script/script_call_functions.h"
#include "script/script_engine.h"

namespace qv {

std::vector<BuiltinSubsystem> RegisterBuiltins(ScriptEngine& engine, Game& game) {
  engine.SetHost(&game);
  FunctionRegistry& functions = engine.Functions();
  std::vector<BuiltinSubsystem> runs;
  // Snapshots all three registry counts after a subsystem, so each run spans from the previous
  // snapshot to this one.
  auto done = [&](const char* subsystem) {
    runs.push_back({subsystem, functions.Count(), engine.Variables().Count(), engine.Constants().Count()});
  };
  done("script");
  // Ids follow registration order, so the order here is fixed.
  RegisterFunctionLibrary(functions, engine.Constants());
  done("functions");
  RegisterRuntimeBuiltins(functions, engine.Variables());
  done("runtime");
  RegisterScriptCallFunctions(functions);
  done("script");
  RegisterGraphicsFunctions(functions);
  done("graphics");
  RegisterDialogFunctions(functions);
  done("dialogs");
  RegisterParticleFunctions(functions);
  done("particles");
  RegisterAudioFunctions(functions);
  done("audio");
  RegisterMultiplayerFunctions(functions);
  done("multiplayer");
  // --eval registers the debug functions itself before calling here.
  if (functions.Find("show_debug_message") < 0) RegisterDebugFunctions(functions);
  done("script");
  return runs;
}

void ConnectScriptEngine(Game& game) {
  ScriptEngine& engine = game.script;
  RegisterBuiltins(engine, game);
  engine.SetWorld(&game.world);
  game.resource_names = std::make_unique<GameResourceNames>(game.data);
  engine.SetResourceNames(game.resource_names.get());
  engine.SetExtensions(&game.extensions);
  engine.SetErrorReporter(&game.error_reporter);
  // Trace output goes to standard output only when the trace option is set; a null stream turns it
  // off.
  engine.SetDebugOutput(game.options.trace ? &std::cout : nullptr);
  engine.SetTreatUninitialisedAsZero(game.data.settings.uninitialised_variables_are_zero);
  ConnectParticles(game);
}

}  // namespace qv
