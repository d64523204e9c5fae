// The comparison tolerance, and stacks.
#include <cmath>

#include "functions/data_structure_functions.h"
#include "functions/ds_call.h"

namespace qv {

namespace {

void SetPrecision(CallContext& call) {
  if (call.game) GameDataStructures(*call.game).precision = std::fabs(RealArg(call, 0));
}

void StackPush(CallContext& call) {
  WithDs<DsStack>(call, [](DsStack& s, DsCall& dc) { s.items.push_back(dc.Value(1)); });
}

void StackPop(CallContext& call) {
  WithDs<DsStack>(call, [](DsStack& s, DsCall& dc) {
    if (s.items.empty()) return;
    dc.Return(s.items.back());
    s.items.pop_back();
  });
}

void StackTop(CallContext& call) {
  WithDs<DsStack>(call, [](DsStack& s, DsCall& dc) {
    if (!s.items.empty()) dc.Return(s.items.back());
  });
}

constexpr FunctionSpec kStackFunctions[] = {
    {"ds_set_precision", 1, SetPrecision},
    {"ds_stack_create", 0, DsCreate<DsStack>},
    {"ds_stack_destroy", 1, DsDestroy<DsStack>},
    {"ds_stack_clear", 1, DsClear<DsStack>},
    {"ds_stack_copy", 2, DsCopy<DsStack>},
    {"ds_stack_size", 1, DsSize<DsStack>},
    {"ds_stack_empty", 1, DsEmpty<DsStack>},
    {"ds_stack_push", 2, StackPush},
    {"ds_stack_pop", 1, StackPop},
    {"ds_stack_top", 1, StackTop},
    {"ds_stack_write", 1, DsWrite<DsStack, StackText>},
    {"ds_stack_read", 2, DsRead<DsStack, ReadStackText>},
};

}  // namespace

void RegisterDsStackFunctions(FunctionRegistry& registry) { registry.RegisterTable(kStackFunctions); }

}  // namespace qv
