#pragma once

namespace qv {

class FunctionRegistry;

void RegisterInstanceFunctions(FunctionRegistry& registry);
// event_perform, event_perform_object, event_user, event_inherited.
void RegisterEventFunctions(FunctionRegistry& registry);
// room_goto and the room order, game_end, game_restart, game_load, sleep.
void RegisterRoomFunctions(FunctionRegistry& registry);
// The drag-and-drop action functions whose subjects the runtime owns.
void RegisterActionFunctions(FunctionRegistry& registry);

}  // namespace qv
