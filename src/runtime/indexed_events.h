#pragma once
// The passes of the step that run one event on every instance that has it: objects
// come from the event index, so objects without the event cost nothing.
#include <cstdint>

#include "runtime/event_index.h"
#include "runtime/events.h"
#include "runtime/game.h"
#include "runtime/instance_walks.h"

namespace qv {

// For each object with event (kind, number), its unmarked instances for which `wanted`
// holds run the event, until a change is requested. The index's lookup serves while
// neither the index nor the instance's object changed since the pass began.
template <class Wanted>
void RunIndexedEvents(Game& game, int32_t kind, int32_t number, Wanted wanted) {
  GameRuntime& rt = game.runtime;
  const uint64_t version = rt.event_index.Version();
  for (const IndexedHandler& h : rt.event_index.Handlers(kind, number)) {
    if (rt.ChangePending()) return;
    WalkInstances<InstanceList::kObject>(rt, h.object, [&](CInstance* inst) {
      if (rt.ChangePending()) return false;
      if (!wanted(inst)) return true;
      if (inst->object_index == h.object && rt.event_index.Version() == version)
        PerformIndexedEvent(game, inst, h, kind, number);
      else
        PerformEvent(game, inst, inst, kind, number);
      return true;
    });
  }
}

}  // namespace qv
