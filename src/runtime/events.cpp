/*
 * Runs an object's events for an instance. PerformEvent and PerformEventOf find the event through
 * FindEvent, which also searches ancestors, then run its prepared action list. They do this under
 * an EventScope that points the runtime's event context at the defining object, kind and number,
 * then restores the previous context on exit, so nested events leave their caller's context
 * intact. Most entry points run nothing while a change is pending or self is null.
 */
#include "runtime/events.h"

#include "runtime/instance_walks.h"

#include "runtime/actions.h"
#include "runtime/event_index.h"
#include "runtime/game.h"
#include "runtime/indexed_events.h"

namespace qv {

namespace {

// Nested events save and restore the context of the one they interrupt.
class EventScope {
 public:
  EventScope(GameRuntime& rt, int32_t object, int32_t kind, int32_t number) : rt_(rt), saved_(rt.event) {
    rt.event.type = kind;
    rt.event.number = number;
    rt.event.object = object;
  }
  ~EventScope() { rt_.event = saved_; }

 private:
  GameRuntime& rt_;
  EventContext saved_;
};

// An event with no entry in prepared_events is skipped without error.
void RunEvent(Game& game, CInstance* self, CInstance* other, const CEvent* event) {
  auto it = game.runtime.prepared_events.find(event);
  if (it == game.runtime.prepared_events.end()) return;
  RunActionList(game, self, other, it->second);
}

}  // namespace

void PerformEventOf(Game& game, CInstance* self, CInstance* other, int32_t object, int32_t kind, int32_t number) {
  if (game.runtime.ChangePending() || !self) return;
  int32_t found_in = object;
  const CEvent* event = FindEvent(game.data, object, kind, number, &found_in);
  if (!event) return;
  EventScope scope(game.runtime, found_in, kind, number);
  // A null other means self acts as its own other.
  RunEvent(game, self, other ? other : self, event);
}

void PerformEvent(Game& game, CInstance* self, CInstance* other, int32_t kind, int32_t number) {
  if (game.runtime.ChangePending() || !self) return;
  PerformEventOf(game, self, other, self->object_index, kind, number);
}

void PerformIndexedEvent(Game& game, CInstance* self, const IndexedHandler& handler, int32_t kind, int32_t number) {
  if (!self) return;
  IndexedEventRun(game, handler, kind, number).Perform(self);
}

void PerformIndexedEventInGeneral(Game& game, CInstance* self, const IndexedHandler& handler, int32_t kind,
                                  int32_t number) {
  // Without compiled actions from the index, the event is looked up again from self's object.
  if (!handler.prepared) return PerformEvent(game, self, self, kind, number);
  if (game.runtime.ChangePending() || !self) return;
  EventScope scope(game.runtime, handler.found_in, kind, number);
  RunActionList(game, self, self, *handler.prepared);
}

void PerformEventAll(Game& game, int32_t kind, int32_t number) {
  WalkAllInstances(game.runtime, [&](CInstance* inst) {
    // Returning false ends the walk, so no later instance gets the event once a change is pending.
    if (game.runtime.ChangePending()) return false;
    PerformEventOf(game, inst, inst, inst->object_index, kind, number);
    return true;
  });
}

void RunMoment(Game& game, CInstance* self, CInstance* other, int32_t timeline, const TimeLineMoment& moment) {
  if (game.runtime.ChangePending() || !self) return;
  // The context holds the time line and the moment's time, a type that event_inherited refuses.
  EventScope scope(game.runtime, timeline, kTimeLineEventType, moment.time);
  RunEvent(game, self, other, &moment.event);
}

}  // namespace qv
