#include "runner/builtins.h"

#include <iostream>

#include "functions/function_library.h"
#include "graphics/connect_graphics.h"
#include "runtime/game.h"
#include "runtime/runtime_builtins.h"
#include "script/debug_functions.h"
#include "script/script_call_functions.h"
#include "script/script_engine.h"

namespace qv {

void RegisterBuiltins(ScriptEngine& engine, Game& game) {
  engine.SetHost(&game);
  FunctionRegistry& functions = engine.Functions();
  // Ids follow registration order, so the order here is fixed.
  RegisterFunctionLibrary(functions, engine.Constants());
  RegisterRuntimeBuiltins(functions, engine.Variables());
  RegisterScriptCallFunctions(functions);
  RegisterGraphicsFunctions(functions);
  // --eval registers the debug functions itself before calling here.
  if (functions.Find("show_debug_message") < 0) RegisterDebugFunctions(functions);
}

void ConnectScriptEngine(Game& game) {
  ScriptEngine& engine = game.script;
  RegisterBuiltins(engine, game);
  engine.SetWorld(&game.world);
  game.resource_names = std::make_unique<GameResourceNames>(game.data);
  engine.SetResourceNames(game.resource_names.get());
  engine.SetErrorReporter(&game.error_reporter);
  engine.SetDebugOutput(game.options.trace ? &std::cout : nullptr);
  engine.SetTreatUninitialisedAsZero(game.data.settings.uninitialised_variables_are_zero);
}

}  // namespace qv
