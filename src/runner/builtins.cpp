#include "runner/builtins.h"

#include <iostream>

#include "functions/builtin_constants.h"
#include "functions/math_string_functions.h"
#include "graphics/connect_graphics.h"
#include "runtime/builtin_variable_tables.h"
#include "runtime/game.h"
#include "runtime/instance_functions.h"
#include "script/debug_functions.h"
#include "script/script_call_functions.h"
#include "script/script_engine.h"

namespace qv {

void RegisterBuiltins(ScriptEngine& engine, Game& game) {
  engine.SetGame(&game);
  RegisterBuiltinConstants(engine.Constants());
  FunctionRegistry& functions = engine.Functions();
  RegisterRandomFunctions(functions);
  RegisterArithmeticFunctions(functions);
  RegisterGeometryFunctions(functions);
  RegisterConversionFunctions(functions);
  RegisterStringFunctions(functions);
  RegisterScriptCallFunctions(functions);
  RegisterInstanceFunctions(functions);
  RegisterEventFunctions(functions);
  RegisterRoomFunctions(functions);
  RegisterActionFunctions(functions);
  RegisterGraphicsFunctions(functions);
  BuiltinVariableRegistry& variables = engine.Variables();
  RegisterGameVariables(variables);
  RegisterRoomLayerVariables(variables);
  RegisterInstanceVariables(variables);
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
