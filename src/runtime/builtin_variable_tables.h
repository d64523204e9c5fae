#pragma once
// Registration of the built-in variables backed by the runtime.

namespace qv {

class BuiltinVariableRegistry;

void RegisterGameVariables(BuiltinVariableRegistry& registry);
void RegisterRoomLayerVariables(BuiltinVariableRegistry& registry);
void RegisterInstanceVariables(BuiltinVariableRegistry& registry);

}  // namespace qv
