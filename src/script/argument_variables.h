#pragma once
#include <cstdint>

namespace qv {

class BuiltinVariableRegistry;

// `argument` [0..15] and `argument0` to `argument15`: the argument slots of the engine.
// Every engine registers them first, so their ids are fixed: argumentN is N + 1.
void RegisterArgumentVariables(BuiltinVariableRegistry& registry);

constexpr int32_t kArgumentArrayVariableId = 0;
constexpr int32_t kFirstArgumentVariableId = 1;

}  // namespace qv
