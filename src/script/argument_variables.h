#pragma once
namespace qv {

class BuiltinVariableRegistry;

// `argument` [0..15] and `argument0` to `argument15`: the argument slots of the engine.
void RegisterArgumentVariables(BuiltinVariableRegistry& registry);

}  // namespace qv
