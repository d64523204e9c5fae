#include "runner/builtins.h"

#include "functions/builtin_constants.h"
#include "functions/math_string_functions.h"
#include "runner/game.h"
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
}

}  // namespace qv
