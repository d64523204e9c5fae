#pragma once
// Walks over the current room's instance lists. One rule holds for every walk: events
// run during it may create, destroy, deactivate or reorder instances, so a walk visits
// at most the positions that existed when it began, re-reads the list at each
// position, passes over instances destroyed (marked) or deactivated meanwhile, and
// ends when the room it began in is no longer current.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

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

// The list a walk follows, as it stands now.
template <InstanceList kList>
const auto& ListToWalk(const RuntimeRoom& room, int32_t object) {
  if constexpr (kList == InstanceList::kAll) return room.Instances();
  if constexpr (kList == InstanceList::kObject) return room.ObjectList(object);
  if constexpr (kList == InstanceList::kFamily) return room.FamilyList(object);
}

inline CInstance* Listed(CInstance* inst) { return inst; }
inline CInstance* Listed(const std::unique_ptr<CInstance>& inst) { return inst.get(); }

// The instance at position i of a list of n to visit, or nullptr to pass over it.
// Not forced inline: the compiler drops the prefetches of a function forced inline.
template <Lookahead kAhead, class List>
inline CInstance* AtPosition(const List& list, size_t i, size_t n, MarkedInstances marked) {
  CInstance* inst = Listed(list[i]);
  if constexpr (kAhead == Lookahead::kEventRuns) {
    if (i + 2 < n) Listed(list[i + 2])->PrefetchForEvent();
    if (i + 1 < n) Listed(list[i + 1])->locals.Prefetch();
  }
  if (inst->inactive || (inst->marked && marked == MarkedInstances::kSkip)) return nullptr;
  return inst;
}

// `f(CInstance*)` may return false to end the walk; a void `f` never ends it.
template <InstanceList kList, Lookahead kAhead = Lookahead::kNone, class F>
void WalkInstances(GameRuntime& rt, int32_t object, F f, MarkedInstances marked = MarkedInstances::kSkip) {
  RuntimeRoom* room = rt.current;
  if (!room) return;
  const size_t bound = ListToWalk<kList>(*room, object).size();
  for (size_t i = 0; i < bound; ++i) {
    if (rt.current != room) return;
    // Read once per position: the list's storage moves only while f runs.
    const auto& list = ListToWalk<kList>(*room, object);
    const size_t n = list.size();
    if (i >= n) return;
    CInstance* inst = AtPosition<kAhead>(list, i, n, marked);
    if (!inst) continue;
    if constexpr (std::is_void_v<decltype(f(inst))>) {
      f(inst);
    } else if (!f(inst)) {
      return;
    }
  }
}

// WalkInstances<kList, kAhead> over unmarked instances one position at a time, for
// code that is handed instance after instance (a pass the script engine pulls from).
// Between positions the list is read again only when the lists moved.
template <InstanceList kList, Lookahead kAhead = Lookahead::kNone>
class InstanceWalk {
 public:
  InstanceWalk(GameRuntime& rt, int32_t object) : rt_(rt), room_(rt.current), object_(object) {
    if (!room_) return;
    list_ = &ListToWalk<kList>(*room_, object);
    moved_ = room_->ListsMoved();
    bound_ = list_->size();
  }

  CInstance* Next() {
    while (i_ < bound_) {
      if (rt_.current != room_) return nullptr;
      // The object and family lists move as more objects come; the room's own list stays.
      if constexpr (kList != InstanceList::kAll) {
        if (room_->ListsMoved() != moved_) [[unlikely]] {
          list_ = &ListToWalk<kList>(*room_, object_);
          moved_ = room_->ListsMoved();
        }
      }
      const List& list = *list_;
      const size_t n = list.size();
      const size_t i = i_++;
      if (i >= n) return nullptr;
      if (CInstance* inst = AtPosition<kAhead>(list, i, n, MarkedInstances::kSkip)) return inst;
    }
    return nullptr;
  }

 private:
  using List = std::remove_cvref_t<decltype(ListToWalk<kList>(std::declval<const RuntimeRoom&>(), 0))>;
  GameRuntime& rt_;
  RuntimeRoom* room_;
  int32_t object_;
  const List* list_ = nullptr;
  uint64_t moved_ = 0;
  size_t bound_ = 0;
  size_t i_ = 0;
};

// Every instance of the room.
template <class F>
void WalkAllInstances(GameRuntime& rt, F f, MarkedInstances marked = MarkedInstances::kSkip) {
  WalkInstances<InstanceList::kAll>(rt, -1, f, marked);
}

}  // namespace qv
