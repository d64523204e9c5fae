/*
 * Frees the shared container state and registers the function kinds in one fixed order: stacks,
 * queues, lists, maps, priorities, grids.
 */
#include "functions/data_structures.h"

#include "functions/data_structure_functions.h"
#include "runtime/game.h"

namespace qv {

void DataStructuresDeleter::operator()(DataStructures* state) const { delete state; }

void RegisterDataStructureFunctions(FunctionRegistry& registry) {
  RegisterDsStackFunctions(registry);
  RegisterDsQueueFunctions(registry);
  RegisterDsListFunctions(registry);
  RegisterDsMapFunctions(registry);
  RegisterDsPriorityFunctions(registry);
  RegisterDsGridFunctions(registry);
}

}  // namespace qv
