/*
 * Indexes the events of every object, inherited ones included, by event kind and number. FindEvent
 * looks along an object's ancestor chain and, for collision events, along the other object's
 * ancestors too. Build raises the version and rebuilds every table: for each kind and number, the
 * ascending objects with a non-empty event and the handler each runs, then the object pairs that
 * have a collision event either way. Objects, Handlers and HandlerOf only read those tables,
 * giving a shared empty list for numbers outside them.
 */
#include "runtime/event_index.h"

#include <algorithm>

#include "resources/game_data.h"
#include "runtime/prepared_action.h"
#include "runtime/runtime_room.h"

namespace qv {

namespace {

const CEvent* OwnEvent(const GameData& data, int32_t object, int32_t kind, int32_t number) {
  const CObject* o = data.objects.Get(object);
  if (!o) return nullptr;
  const CEvent* e = o->Event(kind, number);
  // An event with no actions counts as absent.
  return e && !e->actions.empty() ? e : nullptr;
}

const CEvent* FindInChain(const GameData& data, int32_t object, int32_t kind, int32_t number, int32_t* found_in) {
  const CEvent* found = nullptr;
  // The walk cannot be stopped from the callback, so once found it does nothing more; found_in
  // names the object that defines the event.
  ForEachAncestor(data, object, [&](int32_t o) {
    if (found) return;
    if ((found = OwnEvent(data, o, kind, number)) && found_in) *found_in = o;
  });
  return found;
}

const std::vector<int32_t> kNoObjects;
const std::vector<IndexedHandler> kNoHandlers;

}  // namespace

const CEvent* FindEvent(const GameData& data, int32_t object, int32_t kind, int32_t number, int32_t* found_in) {
  if (const CEvent* e = FindInChain(data, object, kind, number, found_in)) return e;
  if (kind != kEventCollision || !data.objects.Exists(number)) return nullptr;
  // A collision event for an ancestor of the other object applies, nearest first.
  const CEvent* found = nullptr;
  // The other object's own number was already tried; each of its ancestors in turn is then looked
  // up along the whole chain of `object`. Example: no event for B, but one for B's parent P, is
  // found here.
  ForEachAncestor(data, data.objects.Get(number)->parent, [&](int32_t ancestor) {
    if (!found) found = FindInChain(data, object, kind, ancestor, found_in);
  });
  return found;
}

bool HasEvent(const GameData& data, int32_t object, int32_t kind, int32_t number) {
  return FindEvent(data, object, kind, number, nullptr) != nullptr;
}

int32_t EventIndex::IndexedNumbers(int32_t kind, int32_t trigger_count) {
  switch (kind) {
    case kEventCreate:
    case kEventDestroy:
    case kEventDraw:
      return 1;
    case kEventAlarm:
      return 13;
    case kEventStep:
      return 17;
    case kEventKeyboard:
    case kEventKeyPress:
    case kEventKeyRelease:
      return 256;
    case kEventMouse:
    case kEventOther:
      return 129;
    // Trigger events are numbered by the triggers the game defines.
    case kEventTrigger:
      return trigger_count;
    // Kinds not listed index no numbers, so their tables stay empty.
    default:
      return 0;
  }
}

void EventIndex::Build(const GameData& data, const PreparedEvents* prepared) {
  ++version_;
  lists_.assign(kEventTypeCount, {});
  handlers_.assign(kEventTypeCount, {});
  for (int32_t kind = 0; kind < kEventTypeCount; ++kind) {
    int32_t numbers = IndexedNumbers(kind, data.triggers.Count());
    lists_[size_t(kind)].assign(size_t(numbers), {});
    handlers_[size_t(kind)].assign(size_t(numbers), {});
    for (int32_t object = 0; object < data.objects.Count(); ++object) {
      if (!data.objects.Exists(object)) continue;
      // Only numbers some ancestor defines can be present; look at those alone.
      ForEachAncestor(data, object, [&](int32_t o) {
        for (const auto& [number, event] : data.objects.Get(o)->events[size_t(kind)]) {
          // Numbers outside the indexed range are never listed.
          if (number >= numbers || event.actions.empty()) continue;
          auto& list = lists_[size_t(kind)][size_t(number)];
          // Several ancestors may define the same number; they are pushed one after another for
          // the same object, so checking the back keeps each object once, and the lists stay
          // ascending because objects are visited in order.
          if (list.empty() || list.back() != object) list.push_back(object);
        }
      });
    }
    for (int32_t number = 0; number < numbers; ++number) {
      for (int32_t object : lists_[size_t(kind)][size_t(number)]) {
        IndexedHandler h;
        h.object = object;
        // The handler is the nearest definition along the ancestors; found_in records its owner.
        const CEvent* event = FindEvent(data, object, kind, number, &h.found_in);
        if (prepared && event) {
          auto it = prepared->find(event);
          // Without prepared events, or without an entry for this event, the handler keeps its
          // default prepared value.
          if (it != prepared->end()) h.prepared = &it->second;
        }
        handlers_[size_t(kind)][size_t(number)].push_back(h);
      }
    }
  }
  collision_pairs_.clear();
  for (int32_t i = 0; i < data.objects.Count(); ++i) {
    if (!data.objects.Exists(i)) continue;
    // Starting j at i lists each unordered pair once, an object with itself included, ordered by i
    // and then j.
    for (int32_t j = i; j < data.objects.Count(); ++j)
      if (data.objects.Exists(j) && (HasEvent(data, i, kEventCollision, j) || HasEvent(data, j, kEventCollision, i)))
        collision_pairs_.emplace_back(i, j);
  }
}

const std::vector<int32_t>& EventIndex::Objects(int32_t kind, int32_t number) const {
  if (kind < 0 || size_t(kind) >= lists_.size() || number < 0 || size_t(number) >= lists_[size_t(kind)].size())
    return kNoObjects;
  return lists_[size_t(kind)][size_t(number)];
}

const std::vector<IndexedHandler>& EventIndex::Handlers(int32_t kind, int32_t number) const {
  if (kind < 0 || size_t(kind) >= handlers_.size() || number < 0 || size_t(number) >= handlers_[size_t(kind)].size())
    return kNoHandlers;
  return handlers_[size_t(kind)][size_t(number)];
}

const IndexedHandler* EventIndex::HandlerOf(int32_t kind, int32_t number, int32_t object) const {
  const std::vector<IndexedHandler>& list = Handlers(kind, number);
  // Binary search relies on Build having pushed handlers in ascending object order.
  auto it = std::lower_bound(list.begin(), list.end(), object,
                             [](const IndexedHandler& h, int32_t o) { return h.object < o; });
  return it != list.end() && it->object == object ? &*it : nullptr;
}

}  // namespace qv
