// Transitions defined by scripts, and whether a kind exists.
#include <string>

#include "graphics/draw_function_tables.h"
#include "graphics/graphics_call.h"
#include "graphics/transitions.h"
#include "script/call_arguments.h"

namespace qv {

namespace {

void Define(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, GraphicsState&) {
    // The kind is clamped to int, and the second argument names the script or extension function;
    // DefineTransition ignores unknown names and kinds out of range.
    DefineTransition(rc.game, rc.ClampedInt(0), std::string(StringArg(rc.call, 1)));
  });
}

void Exists(CallContext& call) {
  const int32_t kind = ClampedIntArg(call, 0);
  // The built-in range gives the result before WithGraphics runs; its body then also counts kinds
  // that a script defined.
  call.result.SetReal(kind >= 1 && kind <= kBuiltinTransitionCount ? 1 : 0);
  WithGraphics(call, [&](RuntimeCall& rc, GraphicsState& g) { rc.Return(TransitionExists(g, kind) ? 1 : 0); });
}

constexpr FunctionSpec kTransitionFunctions[] = {
    {"transition_define", 2, Define},
    {"transition_exists", 1, Exists},
};

}  // namespace

void RegisterTransitionFunctions(FunctionRegistry& registry) { registry.RegisterTable(kTransitionFunctions); }

}  // namespace qv
