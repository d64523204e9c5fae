#pragma once

namespace qv {

class FunctionRegistry;

// The place, position and collision functions and the moves against instances.
void RegisterCollisionFunctions(FunctionRegistry& registry);
// The drag-and-drop actions that move against instances or ask about places.
void RegisterCollisionActions(FunctionRegistry& registry);

}  // namespace qv
