/*
 * Moves the game between rooms. GotoRoom, GotoPrevious and GotoNext only record the wanted room,
 * or kErrorEnd, in pending_change; LeaveRoom followed by EnterRoom carries the change out.
 * LeaveRoom runs the end events, carries persistent instances across in kept_instances and drops a
 * room that is not persistent. EnterRoom builds or reuses the room's run-time copy, adds the kept
 * instances again, then runs creation code and the start events. StartGame resets run-time state
 * and enters the first room of room_order, and EndGame leaves the room for good and calls the
 * extensions to finish.
 */
#include "runtime/room_changes.h"

#include "runtime/error_report.h"
#include "runtime/events.h"
#include "runtime/extension_calls.h"
#include "runtime/game.h"
#include "runtime/instance_ops.h"
#include "runtime/run_code.h"

namespace qv {

namespace {


const std::vector<int32_t>& Order(const Game& game) { return game.data.room_order; }

void RunInstanceCreationCode(Game& game, CInstance* inst, const std::string& room_name) {
  // The instance id and the room name go into both error prefixes.
  std::string where = std::to_string(inst->id) + " in room " + room_name;
  RunCreationCode(game, inst, inst->creation_code, "COMPILATION ERROR in creation code for instance " + where,
                  "EXECUTION ERROR in creation code for instance " + where);
}

}  // namespace

void GotoRoom(Game& game, int32_t index, int32_t transition) {
  // The transition is stored even when the room is missing and the change becomes an error end.
  game.runtime.transition_kind = transition;
  if (!game.data.rooms.Exists(index)) {
    ReportRuntimeError(game, "Unexisting room number: " + std::to_string(index), true);
    game.runtime.pending_change = kErrorEnd;
    return;
  }
  game.runtime.pending_change = index;
}

int32_t PreviousRoom(const Game& game, int32_t room) {
  // The scan starts at the second entry, so the first entry has no previous room; with order {3,
  // 5, 7}, room 5 gives 3, while room 3 or room 9 gives -1.
  const auto& order = Order(game);
  for (size_t i = 1; i < order.size(); ++i)
    if (order[i] == room) return order[i - 1];
  return -1;
}

int32_t NextRoom(const Game& game, int32_t room) {
  const auto& order = Order(game);
  // The scan runs backwards from the second-to-last entry, so it finds the last listing other than
  // the final slot; with {3, 5, 7}, room 5 gives 7 and room 7 gives -1. With fewer than two
  // entries, i starts at 0 and the loop never runs.
  for (size_t i = order.size() >= 2 ? order.size() - 1 : 0; i-- > 0;)
    if (order[i] == room) return order[i + 1];
  return -1;
}

void GotoPrevious(Game& game, int32_t transition) {
  int32_t previous = PreviousRoom(game, game.runtime.room);
  // A room that is first in the order has no previous room, even when it is listed again later
  // (where PreviousRoom would find it).
  if (!Order(game).empty() && Order(game).front() == game.runtime.room) previous = -1;
  if (previous < 0) {
    ReportRuntimeError(game, "Moving to previous room before the first room.", true);
    game.runtime.pending_change = kErrorEnd;
    return;
  }
  GotoRoom(game, previous, transition);
}

void GotoNext(Game& game, int32_t transition) {
  int32_t next = NextRoom(game, game.runtime.room);
  // Likewise, a room that is last in the order has no next room, even when an earlier listing of
  // it has a successor.
  if (!Order(game).empty() && Order(game).back() == game.runtime.room) next = -1;
  if (next < 0) {
    ReportRuntimeError(game, "Moving to next room after the last room.", true);
    game.runtime.pending_change = kErrorEnd;
    return;
  }
  GotoRoom(game, next, transition);
}

void LeaveRoom(Game& game, bool ending) {
  GameRuntime& rt = game.runtime;
  RuntimeRoom* room = rt.current;
  if (!room) return;
  // The transition is prepared before any marked instance is removed or any end event runs.
  game.screen->PrepareTransition(game);
  room->RemoveMarked(game.data, rt.instance_marks);
  // The pending change is set aside so the end events run with no change pending; it is put back
  // afterwards.
  int32_t pending = rt.pending_change;
  rt.pending_change = kNoChange;
  PerformEventAll(game, kEventOther, kOtherRoomEnd);
  if (ending) PerformEventAll(game, kEventOther, kOtherGameEnd);
  // A fatal error or game end raised by these events wins over the change in progress.
  if (rt.pending_change != kErrorEnd && rt.pending_change != kEndGame) rt.pending_change = pending;

  // A room left keeps its boxes as they are now, whatever happens to the sprites later.
  for (size_t i = 0; i < room->InstanceCount(); ++i) room->InstanceAt(i)->FreshBox();
  for (size_t i = 0; i < room->InactiveCount(); ++i) room->InactiveAt(i)->FreshBox();
  rt.kept_instances.clear();
  // Copies of the persistent, unmarked instances go to kept_instances, and each original is marked
  // for removal from this room.
  for (size_t i = 0; i < room->InstanceCount(); ++i) {
    CInstance* inst = room->InstanceAt(i);
    if (inst->marked || !inst->persistent) continue;
    auto kept = std::make_unique<CInstance>();
    kept->Assign(*inst);
    rt.kept_instances.push_back(std::move(kept));
    rt.MarkForRemoval(*inst);
  }
  // A persistent room keeps its run-time copy in rooms, so entering it again reuses that copy with
  // is_new false; any other room is reset and built afresh from its definition the next time.
  if (!room->settings.persistent) rt.rooms[size_t(room->index)].reset();
  rt.current = nullptr;
}

void EnterRoom(Game& game, int32_t index, bool starting) {
  GameRuntime& rt = game.runtime;
  // The pending change is cleared first, so a change requested during the entry events is a new
  // one. For a missing index the function returns with rt.current left as it was.
  rt.pending_change = kNoChange;
  rt.input.Clear();
  game.particle_stage->ClearEffects(game);
  if (index < 0 || !game.data.rooms.Exists(index)) return;
  // rooms grows when the index lies past its end.
  if (rt.rooms.size() <= size_t(index)) rt.rooms.resize(size_t(index) + 1);
  rt.room = index;
  bool is_new = !rt.rooms[size_t(index)];
  if (is_new) {
    auto room = std::make_unique<RuntimeRoom>(game.data, index);
    // Instances of the definition keep their ids; the counter is not advanced for them.
    for (const RoomInstance& def : game.data.rooms.Get(index)->instances) {
      CInstance* inst = room->AddInstance(game.data, def.id, def.x, def.y, def.object);
      inst->creation_code = def.creation_code;
    }
    rt.rooms[size_t(index)] = std::move(room);
  }
  RuntimeRoom* room = rt.rooms[size_t(index)].get();
  rt.current = room;
  game.screen->SizeForRoom(game);

  size_t kept = rt.kept_instances.size();
  // Any instance here with a kept instance's id is marked for removal, so the kept one takes its
  // place.
  for (auto& source : rt.kept_instances) {
    for (size_t i = 0; i < room->InstanceCount(); ++i)
      if (room->InstanceAt(i)->id == source->id) rt.MarkForRemoval(*room->InstanceAt(i));
    // Listed like any new instance (the id counter advances), then given the kept state and id.
    CInstance* inst = AddInstance(game, source->x, source->y, source->object_index);
    // When AddInstance gives no instance, that kept instance is dropped with the rest when the
    // list is cleared.
    if (!inst) continue;
    inst->Assign(*source);
    room->IdChanged(inst);
  }
  rt.kept_instances.clear();

  if (is_new) {
    // The kept instances were appended last, so the definition's instances come first; for
    // example, 10 instances with 2 kept gives creation for the first 8. Marked ones, replaced by a
    // kept instance with the same id, get no creation code and no create event.
    size_t defined = room->InstanceCount() - kept;
    for (size_t i = 0; i < defined && i < room->InstanceCount(); ++i) {
      CInstance* inst = room->InstanceAt(i);
      if (inst->marked) continue;
      if (!inst->creation_code.empty()) RunInstanceCreationCode(game, inst, room->name);
      PerformEvent(game, inst, inst, kEventCreate, 0);
    }
  }
  // Game start runs after the instances' create events and before the room's creation code and
  // room start.
  if (starting) PerformEventAll(game, kEventOther, kOtherGameStart);
  // Room creation code runs only when the room's copy is first built, on a temporary instance with
  // id 0 and object 0 at position 0,0.
  if (is_new && !room->settings.creation_code.empty()) {
    CInstance temp;
    temp.Create(game.data, 0, 0, 0, 0);
    RunCreationCode(game, &temp, room->settings.creation_code,
                    "COMPILATION ERROR in creation code of room " + room->name,
                    "EXECUTION ERROR in creation code of room " + room->name);
  }
  PerformEventAll(game, kEventOther, kOtherRoomStart);
  // The room is drawn and the transition run only when no change was requested while entering and
  // automatic drawing is on; otherwise the prepared transition is cancelled.
  if (!rt.ChangePending() && rt.automatic_draw) {
    game.screen->Draw(game);
    game.screen->RunTransition(game);
    rt.transition_kind = 0;
  } else {
    game.screen->CancelTransition(game);
  }
}

bool StartGame(Game& game) {
  GameRuntime& rt = game.runtime;
  rt.event_index.Build(game.data, &rt.prepared_events);
  game.script.Globals().Init();
  rt.score = 0;
  rt.lives = -1;
  rt.cursor_sprite = -1;
  rt.step_counter = 0;
  rt.transition_kind = 0;
  game.SeedRandom();
  RunLibraryInitCode(game);
  // When the library init code left a change pending, the extensions are skipped and the start
  // fails at the check below.
  if (!rt.ChangePending() && !RunExtensionStartFunctions(game, true)) return false;
  rt.rooms.clear();
  // One empty slot is made per defined room; a negative count gives none.
  rt.rooms.resize(size_t(std::max(0, game.data.rooms.Count())));
  rt.kept_instances.clear();
  rt.current = nullptr;
  if (rt.ChangePending()) return false;
  // An empty room order enters index -1, which EnterRoom turns away after clearing input and
  // effects; StartGame answers true either way.
  EnterRoom(game, game.data.room_order.empty() ? -1 : game.data.room_order.front(), true);
  return true;
}

void EndGame(Game& game) {
  GameRuntime& rt = game.runtime;
  // Leaving with ending set runs the room end and game end events; then every room copy and kept
  // instance goes, and the extensions are called with false.
  LeaveRoom(game, true);
  rt.rooms.clear();
  rt.kept_instances.clear();
  RunExtensionStartFunctions(game, false);
}

}  // namespace qv
