#pragma once
// Native calls and the resource functions that need no drawing device, one table per
// file, registered in this order.

namespace qv {

class FunctionRegistry;

// external_define..., external_call..., external_free.
void RegisterExternalFunctions(FunctionRegistry& registry);
void RegisterPathResourceFunctions(FunctionRegistry& registry);
// script_* and timeline_*.
void RegisterScriptTimeLineFunctions(FunctionRegistry& registry);
void RegisterObjectResourceFunctions(FunctionRegistry& registry);
void RegisterRoomResourceFunctions(FunctionRegistry& registry);

inline void RegisterResourceFunctions(FunctionRegistry& registry) {
  RegisterExternalFunctions(registry);
  RegisterPathResourceFunctions(registry);
  RegisterScriptTimeLineFunctions(registry);
  RegisterObjectResourceFunctions(registry);
  RegisterRoomResourceFunctions(registry);
}

}  // namespace qv
