/*
 * Provides the script variables "argument" and argument0 to argument15, built as one table at
 * compile time and registered together. Each getter and setter goes straight to the engine's
 * argument slots. Indexed access maps its index through ArgumentSlotOf, while each numbered
 * variable is fixed to its own slot.
 */
#include "script/argument_variables.h"

#include <utility>

#include "script/builtin_variables.h"
#include "script/script_engine.h"

namespace qv {

namespace {

// Ties the sixteen names in kNames to the engine's slot count; with any other count the table
// would not line up.
static_assert(ScriptEngine::kArgumentSlots == 16);

void GetIndexed(const VariableContext& context, ScriptInstance&, int32_t index, RValue& out) {
  out = context.engine.Argument(ArgumentSlotOf(index));
}

bool SetIndexed(const VariableContext& context, ScriptInstance&, int32_t index, const RValue& value) {
  context.engine.SetArgument(ArgumentSlotOf(index), value);
  // Assignment always succeeds.
  return true;
}

template <int N>
void GetSlot(const VariableContext& context, ScriptInstance&, int32_t, RValue& out) {
  out = context.engine.Argument(N);
}

template <int N>
bool SetSlot(const VariableContext& context, ScriptInstance&, int32_t, const RValue& value) {
  context.engine.SetArgument(N, value);
  return true;
}

template <int... N>
constexpr auto SlotTable(std::integer_sequence<int, N...>) {
  constexpr const char* kNames[] = {"argument0",  "argument1",  "argument2",  "argument3",
                                    "argument4",  "argument5",  "argument6",  "argument7",
                                    "argument8",  "argument9",  "argument10", "argument11",
                                    "argument12", "argument13", "argument14", "argument15"};
  // The array has N + 1 rows: the indexed "argument" row first, then one row per slot in slot
  // order.
  return std::array<BuiltinVariableSpec, sizeof...(N) + 1>{
      BuiltinVariableSpec{"argument", GetIndexed, SetIndexed},
      BuiltinVariableSpec{kNames[N], GetSlot<N>, SetSlot<N>}...};
}

// Expands to slots 0 through kArgumentSlots - 1, so the table is complete at compile time.
constexpr auto kArgumentVariables = SlotTable(std::make_integer_sequence<int, ScriptEngine::kArgumentSlots>());

}  // namespace

void RegisterArgumentVariables(BuiltinVariableRegistry& registry) { registry.RegisterTable(kArgumentVariables); }

}  // namespace qv
