#pragma once
// The data-structure functions, one registration per kind, called in this order so
// that the function ids stay the same from run to run.

namespace qv {

class FunctionRegistry;

// ds_set_precision, then the stacks.
void RegisterStackFunctions(FunctionRegistry& registry);
void RegisterQueueFunctions(FunctionRegistry& registry);
void RegisterListFunctions(FunctionRegistry& registry);
void RegisterMapFunctions(FunctionRegistry& registry);
void RegisterPriorityFunctions(FunctionRegistry& registry);
void RegisterGridFunctions(FunctionRegistry& registry);

// All of the above.
void RegisterDataStructureFunctions(FunctionRegistry& registry);

}  // namespace qv
