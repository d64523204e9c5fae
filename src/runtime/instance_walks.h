#pragma once
// Walks over the current room's instance lists. One rule holds for every walk: events
// run during it may create, destroy, deactivate or reorder instances, so a walk visits
// at most the positions that existed when it began, re-reads the list at each
// position, passes over instances destroyed (marked) or deactivated meanwhile, and
// ends when the room it began in is no longer current.
#include <cstdint>
#include <type_traits>

#include "runtime/game_runtime.h"
#include "runtime/instance.h"

namespace qv {

enum class InstanceList { kAll, kObject, kFamily };
enum class MarkedInstances { kSkip, kVisit };
// A walk that runs events asks for the next instances' lines while the current one
// runs: a room of thousands of instances does not stay in cache from one pass to the
// next, and an event is long enough for the lines to arrive. Short passes leave it to
// the hardware, which does better there.
enum class Lookahead { kNone, kEventRuns };

// `f(CInstance*)` may return false to end the walk; a void `f` never ends it.
template <InstanceList kList, Lookahead kAhead = Lookahead::kNone, class F>
void WalkInstances(GameRuntime& rt, int32_t object, F f, MarkedInstances marked = MarkedInstances::kSkip) {
  RuntimeRoom* room = rt.current;
  if (!room) return;
  auto length = [&]() -> size_t {
    if constexpr (kList == InstanceList::kAll) return room->InstanceCount();
    if constexpr (kList == InstanceList::kObject) return room->ObjectList(object).size();
    if constexpr (kList == InstanceList::kFamily) return room->FamilyList(object).size();
  };
  auto at = [&](size_t i) -> CInstance* {
    if constexpr (kList == InstanceList::kAll) return room->InstanceAt(i);
    if constexpr (kList == InstanceList::kObject) return room->ObjectList(object)[i];
    if constexpr (kList == InstanceList::kFamily) return room->FamilyList(object)[i];
  };
  const size_t bound = length();
  for (size_t i = 0; i < bound; ++i) {
    if (rt.current != room || i >= length()) return;
    CInstance* inst = at(i);
    if constexpr (kAhead == Lookahead::kEventRuns) {
      const size_t n = length();
      if (i + 2 < n) at(i + 2)->PrefetchForEvent();
      if (i + 1 < n) at(i + 1)->locals.Prefetch();
    }
    if (inst->inactive || (inst->marked && marked == MarkedInstances::kSkip)) continue;
    if constexpr (std::is_void_v<decltype(f(inst))>) {
      f(inst);
    } else if (!f(inst)) {
      return;
    }
  }
}

// Every instance of the room.
template <class F>
void WalkAllInstances(GameRuntime& rt, F f, MarkedInstances marked = MarkedInstances::kSkip) {
  WalkInstances<InstanceList::kAll>(rt, -1, f, marked);
}

}  // namespace qv
