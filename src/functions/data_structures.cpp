#include "functions/data_structures.h"

#include "functions/data_structure_functions.h"
#include "runtime/game.h"

namespace qv {

void DataStructuresDeleter::operator()(DataStructures* state) const { delete state; }

void RegisterDataStructureFunctions(FunctionRegistry& registry) {
  RegisterStackFunctions(registry);
  RegisterQueueFunctions(registry);
  RegisterListFunctions(registry);
  RegisterMapFunctions(registry);
  RegisterPriorityFunctions(registry);
  RegisterGridFunctions(registry);
}

}  // namespace qv
