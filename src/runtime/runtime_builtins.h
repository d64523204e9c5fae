#pragma once
// The built-in functions and variables backed by the runtime, registered in one call.
namespace qv {

class BuiltinVariableRegistry;
class FunctionRegistry;

void RegisterRuntimeBuiltins(FunctionRegistry& functions, BuiltinVariableRegistry& variables);

}  // namespace qv
