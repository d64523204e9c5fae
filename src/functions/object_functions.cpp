// Objects changed while the game runs: their fields (for instances made afterwards),
// their parents and their events. Parents and events feed the event index and the
// family lists, which are made again after each such change.
#include "functions/resource_function_tables.h"
#include "runtime/resource_call.h"

namespace qv {

namespace {

// Member pointer that picks the object table of GameData for the resource templates used below.
constexpr auto kObjects = &GameData::objects;

// One handler per field: argument 0 names the object and the field comes back as a real, so a bool
// field gives 1 or 0.
template <auto kField>
void Get(CallContext& c) {
  WithResource<kObjects>(c, [](RuntimeCall& rc, CObject& o) { rc.Return(double(o.*kField)); });
}

template <auto kField>
void SetNumber(CallContext& c) {
  // Argument 1 goes through ClampedInt before it is stored.
  ChangeResource<kObjects>(c, [](RuntimeCall& rc, CObject& o) { o.*kField = rc.ClampedInt(1); });
}

template <auto kField>
void SetFlag(CallContext& c) {
  // Argument 1 is stored as its truth value.
  ChangeResource<kObjects>(c, [](RuntimeCall& rc, CObject& o) { o.*kField = rc.Truth(1); });
}

// True when `ancestor` is a parent, grandparent ... of `object` (never the object itself).
bool IsAncestor(const GameData& data, int32_t object, int32_t ancestor) {
  const CObject* o = data.objects.Get(object);
  // Parents form no cycle; the bound holds even for a damaged chain.
  for (int32_t guard = 0; o && guard <= data.objects.Count(); ++guard) {
    if (o->parent == ancestor && data.objects.Exists(ancestor)) return true;
    o = data.objects.Get(o->parent);
  }
  return false;
}

void IsAncestorOf(CallContext& c) {
  // Argument 0 is the object and argument 1 the possible ancestor. The answer is 0 when either
  // does not exist.
  WithRuntime(c, [](RuntimeCall& rc) { rc.Return(IsAncestor(rc.game.data, rc.ClampedInt(0), rc.ClampedInt(1)) ? 1 : 0); });
}

void SetParent(CallContext& c) {
  ChangeResource<kObjects>(c, [](RuntimeCall& rc, CObject& o) {
    const int32_t index = rc.ClampedInt(0), parent = rc.ClampedInt(1);
    // Any negative parent means no parent, and it is stored as -1.
    if (parent >= 0 && !rc.game.data.objects.Exists(parent))
      return ReportResourceError(rc, "Setting a non-existing parent.");
    // Refuses when the object is already an ancestor of the new parent. Example: with B a child of
    // A, making B the parent of A would close a loop, since IsAncestor(B, A) is true.
    if (parent >= 0 && (parent == index || IsAncestor(rc.game.data, parent, index)))
      return ReportResourceError(rc, "Creating a cycle in the parent relation.");
    o.parent = parent < 0 ? -1 : parent;
    // Reached only after both checks pass; a refused change leaves the parent and the index as
    // they were.
    RebuildEventIndex(rc.game);
  });
}

void Add(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) { AddResource<kObjects>(rc, "object", std::make_unique<CObject>()); });
}

void ForgetEvents(Game& game, const CObject& object) {
  for (const auto& events : object.events)
    for (const auto& [number, event] : events) ForgetPreparedEvent(game, event);
}

void Delete(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    // Prepared events are dropped first, while the object and its events can still be read.
    if (const CObject* object = rc.game.data.objects.Get(rc.ClampedInt(0))) ForgetEvents(rc.game, *object);
    // The index is rebuilt only when an object was actually removed.
    if (DeleteResource<kObjects>(rc, "Trying to delete non-existing object.")) RebuildEventIndex(rc.game);
  });
}

void EventClear(CallContext& c) {
  ChangeResource<kObjects>(c, [](RuntimeCall& rc, CObject& o) {
    const int32_t type = rc.ClampedInt(1), number = rc.ClampedInt(2);
    // An event type out of range, or a number with no event, is ignored without a report.
    if (type < 0 || type >= kEventTypeCount) return;
    auto& events = o.events[size_t(type)];
    auto it = events.find(number);
    if (it == events.end()) return;
    // The prepared code is dropped while the event can still be passed, before erase destroys it.
    ForgetPreparedEvent(rc.game, it->second);
    events.erase(it);
    RebuildEventIndex(rc.game);
  });
}

void EventAdd(CallContext& c) {
  ChangeResource<kObjects>(c, [](RuntimeCall& rc, CObject& o) {
    const int32_t type = rc.ClampedInt(1), number = rc.ClampedInt(2);
    // Argument 3, the code text, is read as a string.
    const std::string code(rc.call.args[3].Str());
    // An invalid type and number pair, or code that does not compile, leaves the object unchanged.
    if (!ValidEventNumber(type, number) || !CodeCompiles(rc.game, code)) return;
    // operator[] makes the event if it is missing, so the code is added to an existing event or to
    // a new, empty one.
    AddCodeAction(rc.game, o.events[size_t(type)][number], code);
    RebuildEventIndex(rc.game);
  });
}

// object_get_name and object_name share one handler.
constexpr FunctionSpec kObjectFunctions[] = {
    {"object_exists", 1, ResourceExists<kObjects>},
    {"object_get_name", 1, ResourceName<kObjects>},
    {"object_name", 1, ResourceName<kObjects>},
    {"object_get_sprite", 1, Get<&CObject::sprite>},
    {"object_get_solid", 1, Get<&CObject::solid>},
    {"object_get_visible", 1, Get<&CObject::visible>},
    {"object_get_depth", 1, Get<&CObject::depth>},
    {"object_get_persistent", 1, Get<&CObject::persistent>},
    {"object_get_mask", 1, Get<&CObject::mask>},
    {"object_get_parent", 1, Get<&CObject::parent>},
    {"object_is_ancestor", 2, IsAncestorOf},
    {"object_set_sprite", 2, SetNumber<&CObject::sprite>},
    {"object_set_depth", 2, SetNumber<&CObject::depth>},
    {"object_set_mask", 2, SetNumber<&CObject::mask>},
    {"object_set_solid", 2, SetFlag<&CObject::solid>},
    {"object_set_visible", 2, SetFlag<&CObject::visible>},
    {"object_set_persistent", 2, SetFlag<&CObject::persistent>},
    {"object_set_parent", 2, SetParent},
    {"object_add", 0, Add},
    {"object_delete", 1, Delete},
    {"object_event_clear", 3, EventClear},
    {"object_event_add", 4, EventAdd},
};

}  // namespace

void RegisterObjectResourceFunctions(FunctionRegistry& registry) { registry.RegisterTable(kObjectFunctions); }

}  // namespace qv
