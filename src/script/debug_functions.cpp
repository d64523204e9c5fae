/*
 * Registers show_debug_message, which converts its single argument to text and sends it as a line
 * to the engine's debug stream, to its message sink, or to both, whichever are set.
 */
#include "script/debug_functions.h"

#include <ostream>

#include "script/function_registry.h"
#include "script/rvalue.h"
#include "script/script_engine.h"

namespace qv {

namespace {

void ShowDebugMessage(CallContext& call) {
  std::ostream* out = call.engine.DebugOutput();
  const auto& sink = call.engine.DebugMessageSink();
  if (!out && !sink) return;
  const std::string text = ValueToText(call.args[0]);
  if (out) *out << text << '\n';
  if (sink) sink(text);
}

constexpr FunctionSpec kDebugFunctions[] = {
    {"show_debug_message", 1, ShowDebugMessage},
};

}  // namespace

void RegisterDebugFunctions(FunctionRegistry& registry) { registry.RegisterTable(kDebugFunctions); }

}  // namespace qv
