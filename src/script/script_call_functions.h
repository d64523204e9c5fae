#pragma once
namespace qv {

class FunctionRegistry;

// script_execute: calling a script chosen at run time.
void RegisterScriptCallFunctions(FunctionRegistry& registry);

}  // namespace qv
