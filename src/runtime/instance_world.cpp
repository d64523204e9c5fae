/*
 * Answers the interpreter's questions about instances against whichever room is current at the
 * moment of each call, and gives nothing when no room is current. A selector equal to sel::kAll
 * means the room's own list. A selector from 0 up to just below sel::kFirstInstanceId picks that
 * value's family list, and any other selector yields an empty list.
 */
#include "runtime/instance_world.h"

#include "runtime/game_runtime.h"

namespace qv {

ScriptInstance* RoomWorld::FindById(int32_t id) {
  return runtime_.current ? runtime_.current->FindActive(id) : nullptr;
}

size_t RoomWorld::ListLength(int32_t selector) {
  const RuntimeRoom* room = runtime_.current;
  if (!room) return 0;
  if (selector == sel::kAll) return room->InstanceCount();
  if (selector >= 0 && selector < sel::kFirstInstanceId) return room->FamilyList(selector).size();
  return 0;
}

ScriptInstance* RoomWorld::ListAt(int32_t selector, size_t position) {
  const RuntimeRoom* room = runtime_.current;
  if (!room) return nullptr;
  if (selector == sel::kAll) return room->InstanceAt(position);
  if (selector >= 0 && selector < sel::kFirstInstanceId) {
    const auto& list = room->FamilyList(selector);
    return position < list.size() ? list[position] : nullptr;
  }
  return nullptr;
}

ScriptInstance* RoomWorld::FirstOf(int32_t selector) {
  const RuntimeRoom* room = runtime_.current;
  if (!room) return nullptr;
  if (selector == sel::kAll) {
    // Marked instances stay in the lists, so this looks for the first unmarked one rather than
    // taking the front of the list.
    for (const auto& inst : room->Instances())
      if (!inst->marked) return inst.get();
  } else if (selector >= 0 && selector < sel::kFirstInstanceId) {
    for (CInstance* inst : room->FamilyList(selector))
      if (!inst->marked) return inst;
  }
  return nullptr;
}

}  // namespace qv
