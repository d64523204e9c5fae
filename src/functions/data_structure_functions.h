#pragma once
// The data-structure functions, one registration per kind, called in this order so
// that the function ids stay the same from run to run.

namespace qv {

class FunctionRegistry;

// ds_set_precision, then the stacks.
void RegisterDsStackFunctions(FunctionRegistry& registry);
void RegisterDsQueueFunctions(FunctionRegistry& registry);
void RegisterDsListFunctions(FunctionRegistry& registry);
void RegisterDsMapFunctions(FunctionRegistry& registry);
void RegisterDsPriorityFunctions(FunctionRegistry& registry);
void RegisterDsGridFunctions(FunctionRegistry& registry);

// All of the above.
void RegisterDataStructureFunctions(FunctionRegistry& registry);

}  // namespace qv
