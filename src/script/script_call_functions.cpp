#include "script/script_call_functions.h"

#include <array>

#include "script/call_arguments.h"
#include "script/function_registry.h"
#include "script/rvalue.h"
#include "script/script_engine.h"

namespace qv {

namespace {

// script_execute(ind, arg0, ...): the script's failure cannot fail the calling code (a
// built-in has no way to), so it is reported here and the result is "ERROR".
void ScriptExecute(CallContext& call) {
  ScriptEngine& engine = call.engine;
  const int32_t index = call.argc > 0 ? ClampedIntArg(call, 0) : -1;
  const auto& scripts = engine.Scripts();
  if (index < 0 || size_t(index) >= scripts.size() || !scripts[size_t(index)].code) {
    engine.ReportError("Trying to execute non-existing script.", false);
    return;
  }
  // The script may leave its argument array in any state; the caller's stays untouched.
  std::array<RValue, kMaxCallArguments> args;
  const int32_t count = call.argc - 1;
  for (int32_t i = 0; i < count; ++i) args[size_t(i)] = call.args[i + 1];
  if (engine.ScriptCall(index, call.self, call.other, call.result, args.data(), count)) return;
  engine.ReportError(engine.Errors().Message(), false);
  engine.Errors().ClearFlag();
}

constexpr FunctionSpec kScriptCallFunctions[] = {
    {"script_execute", kAnyArgumentCount, ScriptExecute},
};

}  // namespace

void RegisterScriptCallFunctions(FunctionRegistry& registry) { registry.RegisterTable(kScriptCallFunctions); }

}  // namespace qv
