#pragma once
namespace qv {

class FunctionRegistry;

// show_debug_message.
void RegisterDebugFunctions(FunctionRegistry& registry);

}  // namespace qv
