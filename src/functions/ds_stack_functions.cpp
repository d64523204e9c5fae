// The comparison tolerance, and stacks.
#include <cmath>

#include "functions/data_structure_functions.h"
#include "functions/ds_call.h"
#include "script/exec_quick.h"

namespace qv {

namespace {

// The absolute value is stored, so a negative argument sets the same tolerance as its magnitude;
// with no game the call does nothing.
void SetPrecision(CallContext& call) {
  if (call.game) GameDataStructures(*call.game).precision = std::fabs(RealArg(call, 0));
}

void StackPush(CallContext& call) {
  WithDs<DsStack>(call, [](DsStack& s, DsCall& dc) { s.items.push_back(dc.Value(1)); });
}

void StackPop(CallContext& call) {
  WithDs<DsStack>(call, [](DsStack& s, DsCall& dc) {
    // Popping an empty stack returns nothing and leaves the stack as it is.
    if (s.items.empty()) return;
    // The top is handed to Return before pop_back destroys it.
    dc.Return(s.items.back());
    s.items.pop_back();
  });
}

// Pushes the quick argument as a real value; the result is false only when args[0] names no stack.
bool StackPushQuick(Game* game, const double* args, double&) {
  DsStack* s = QuickDs<DsStack>(game, args[0]);
  if (s) s->items.push_back(RValue(args[1]));
  return s;
}

// A string on top is left for the handler.
bool StackPopQuick(Game* game, const double* args, double& result) {
  DsStack* s = QuickDs<DsStack>(game, args[0]);
  if (!s) return false;
  // An empty stack counts as handled, with the result left as it was.
  if (s->items.empty()) return true;
  // The pop happens only after the top has been read as a real, so a false return leaves the stack
  // unchanged.
  if (!QuickValue(s->items.back(), result)) return false;
  s->items.pop_back();
  return true;
}

bool StackTopQuick(Game* game, const double* args, double& result) {
  const DsStack* s = QuickDs<DsStack>(game, args[0]);
  if (!s) return false;
  // An empty stack is handled with the result untouched; otherwise this succeeds only if the top
  // can be given as a real.
  return s->items.empty() || QuickValue(s->items.back(), result);
}

void StackTop(CallContext& call) {
  WithDs<DsStack>(call, [](DsStack& s, DsCall& dc) {
    if (!s.items.empty()) dc.Return(s.items.back());
  });
}

// Each entry gives a name, an argument count and a handler; the last four also give a quick form,
// either a read or a change.
constexpr FunctionSpec kStackFunctions[] = {
    {"ds_set_precision", 1, SetPrecision},
    {"ds_stack_create", 0, DsCreate<DsStack>},
    {"ds_stack_destroy", 1, DsDestroy<DsStack>},
    {"ds_stack_clear", 1, DsClear<DsStack>},
    {"ds_stack_copy", 2, DsCopy<DsStack>},
    {"ds_stack_size", 1, DsSize<DsStack>, Purity::kNone, &kQuickRead<1, DsSizeQuick<DsStack>>},
    {"ds_stack_empty", 1, DsEmpty<DsStack>, Purity::kNone, &kQuickRead<1, DsEmptyQuick<DsStack>>},
    {"ds_stack_push", 2, StackPush, Purity::kNone, &kQuickChange<2, StackPushQuick>},
    {"ds_stack_pop", 1, StackPop, Purity::kNone, &kQuickChange<1, StackPopQuick>},
    {"ds_stack_top", 1, StackTop, Purity::kNone, &kQuickRead<1, StackTopQuick>},
    {"ds_stack_write", 1, DsWrite<DsStack, StackText>},
    {"ds_stack_read", 2, DsRead<DsStack, ReadStackText>},
};

}  // namespace

void RegisterDsStackFunctions(FunctionRegistry& registry) { registry.RegisterTable(kStackFunctions); }

}  // namespace qv
