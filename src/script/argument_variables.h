#pragma once
#include <cstdint>

namespace qv {

class BuiltinVariableRegistry;

// `argument` [0..15] and `argument0` to `argument15`: the argument slots of the engine.
// Every engine registers them first, so their ids are fixed: argumentN is N + 1.
void RegisterArgumentVariables(BuiltinVariableRegistry& registry);

constexpr int32_t kArgumentArrayVariableId = 0;
constexpr int32_t kFirstArgumentVariableId = 1;

// The slot `argument[index]` names for an index from 0: those beyond the 16 mean slot 0.
constexpr int ArgumentSlotOf(int32_t index) { return index >= 0 && index < 16 ? static_cast<int>(index) : 0; }

}  // namespace qv
