/*
 * Registers every runtime-backed function group and then the game, room-layer and instance
 * variables, in one fixed order, into the two registries the caller passes in.
 */
#include "runtime/runtime_builtins.h"

#include "runtime/builtin_variable_tables.h"
#include "runtime/collision_functions.h"
#include "runtime/input_functions.h"
#include "runtime/instance_functions.h"
#include "runtime/motion_functions.h"
#include "runtime/save_game.h"

namespace qv {

void RegisterRuntimeBuiltins(FunctionRegistry& functions, BuiltinVariableRegistry& variables) {
  // All function groups go in before any variable group, and nothing is registered here directly:
  // each call adds its own entries.
  RegisterInstanceFunctions(functions);
  RegisterEventFunctions(functions);
  RegisterRoomFunctions(functions);
  RegisterActionFunctions(functions);
  RegisterCollisionFunctions(functions);
  RegisterCollisionActions(functions);
  RegisterInputFunctions(functions);
  RegisterJoystickFunctions(functions);
  RegisterMotionFunctions(functions);
  RegisterGridFunctions(functions);
  RegisterPlanningFunctions(functions);
  RegisterSaveFunctions(functions);
  RegisterGameVariables(variables);
  RegisterRoomLayerVariables(variables);
  RegisterInstanceVariables(variables);
}

}  // namespace qv
