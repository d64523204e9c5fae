// Events run from code, room changes, and the requests that end or restart the game.
#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "runtime/events.h"
#include "runtime/input_events.h"
#include "runtime/instance_functions.h"
#include "runtime/room_changes.h"
#include "runtime/runtime_call.h"

namespace qv {

namespace {

// Event types and numbers from scripts are checked before use.
bool ValidEvent(int32_t type, int32_t number) { return type >= 0 && type < kEventTypeCount && number >= 0; }

// Runs event (argument 0, argument 1) of self's object or its ancestors with the current self and
// other; an invalid type or negative number does nothing.
void EventPerform(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    if (ValidEvent(rc.ClampedInt(0), rc.ClampedInt(1))) PerformEvent(rc.game, rc.self, rc.other, rc.ClampedInt(0), rc.ClampedInt(1));
  });
}

// As event_perform, but the lookup starts from the object in argument 0 rather than self's object,
// with type and number in arguments 1 and 2.
void EventPerformObject(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    if (ValidEvent(rc.ClampedInt(1), rc.ClampedInt(2))) PerformEventOf(rc.game, rc.self, rc.other, rc.ClampedInt(0), rc.ClampedInt(1), rc.ClampedInt(2));
  });
}

void EventUser(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    int32_t n = rc.ClampedInt(0);
    // User events 0 to 15 run as Other events numbered n + 10; any other number is ignored.
    if (n >= 0 && n <= 15) PerformEvent(rc.game, rc.self, rc.other, kEventOther, n + 10);
  });
}

void EventInherited(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // The context names the object whose definition held the running event, so nested inherited
    // calls climb one level each time; nothing runs without an existing parent.
    const EventContext& ev = rc.game.runtime.event;
    // Inside a time line moment the event object is a time line, not an object.
    if (ev.type == kTimeLineEventType || !ValidEvent(ev.type, ev.number)) return;
    const CObject* object = rc.game.data.objects.Get(ev.object);
    if (!object || !rc.game.data.objects.Exists(object->parent)) return;
    PerformEventOf(rc.game, rc.self, rc.other, object->parent, ev.type, ev.number);
  });
}

constexpr FunctionSpec kEventFunctions[] = {
    {"event_perform", 2, EventPerform},
    {"event_perform_object", 3, EventPerformObject},
    {"event_user", 1, EventUser},
    {"event_inherited", 0, EventInherited},
};

void RoomGoto(CallContext& call) {
  // Every room change passes the runtime's current transition kind; room_restart goes to the
  // current room.
  WithRuntime(call, [](RuntimeCall& rc) { GotoRoom(rc.game, rc.ClampedInt(0), rc.game.runtime.transition_kind); });
}

void RoomGotoPrevious(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { GotoPrevious(rc.game, rc.game.runtime.transition_kind); });
}

void RoomGotoNext(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { GotoNext(rc.game, rc.game.runtime.transition_kind); });
}

void RoomRestart(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { GotoRoom(rc.game, rc.game.runtime.room, rc.game.runtime.transition_kind); });
}

void RoomPrevious(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    int32_t r = rc.ClampedInt(0);
    // A room that does not exist gives -1 rather than a neighbour.
    rc.Return(rc.game.data.rooms.Exists(r) ? PreviousRoom(rc.game, r) : -1);
  });
}

void RoomNext(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    int32_t r = rc.ClampedInt(0);
    rc.Return(rc.game.data.rooms.Exists(r) ? NextRoom(rc.game, r) : -1);
  });
}

void GameEnd(CallContext& call) {
  // Only the request is recorded; the change happens later, and PerformEvent and its relatives
  // start no event while it is pending.
  WithRuntime(call, [](RuntimeCall& rc) { rc.game.runtime.pending_change = kEndGame; });
}

void GameRestart(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { rc.game.runtime.pending_change = kRestartGame; });
}

void GameLoad(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // The file name is kept for the load that kLoadGame asks for.
    rc.game.runtime.load_file_name = std::string(StringArg(rc.call, 0));
    rc.game.runtime.pending_change = kLoadGame;
  });
}

// The window's messages run during the wait, as they do during the frame wait.
void Sleep(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // The argument is in milliseconds, rounded to microseconds: 2.5 becomes 2500. Zero, negative
    // and NaN values fail the next test and return at once. Waits are capped at 3.6e9
    // microseconds, one hour.
    double micros = std::nearbyint(rc.Real(0) * 1000);
    if (!(micros > 0)) return;
    rc.game.platform.SleepMicros(int64_t(std::min(micros, 3.6e9)));
    ProcessWindowMessages(rc.game);
  });
}

constexpr FunctionSpec kRoomFunctions[] = {
    {"room_goto", 1, RoomGoto},
    {"room_goto_previous", 0, RoomGotoPrevious},
    {"room_goto_next", 0, RoomGotoNext},
    {"room_restart", 0, RoomRestart},
    {"room_previous", 1, RoomPrevious},
    {"room_next", 1, RoomNext},
    {"game_end", 0, GameEnd},
    {"game_restart", 0, GameRestart},
    {"game_load", 1, GameLoad},
    {"sleep", 1, Sleep},
};

}  // namespace

// Each table registers its names with the argument counts listed beside them.
void RegisterEventFunctions(FunctionRegistry& registry) { registry.RegisterTable(kEventFunctions); }
void RegisterRoomFunctions(FunctionRegistry& registry) { registry.RegisterTable(kRoomFunctions); }

}  // namespace qv
