// The built-in functions that create, find, count, destroy and (de)activate instances.
#include "runtime/instance_functions.h"

#include <cmath>

#include "runtime/events.h"
#include "runtime/instance_ops.h"
#include "runtime/instance_walks.h"
#include "runtime/runtime_call.h"

namespace qv {

namespace {


void InstanceCreate(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // A new id is returned only when CreateInstance yields an instance.
    if (CInstance* inst = CreateInstance(rc.game, rc.Real(0), rc.Real(1), rc.ClampedInt(2))) rc.Return(inst->id);
  });
}

void InstanceCopy(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    if (!rc.self) return;
    CInstance* copy = AddInstance(rc.game, rc.self->x, rc.self->y, rc.self->object_index);
    if (!copy) return;
    int32_t id = copy->id;
    // Assign copies the id too, so the new id is put back.
    copy->Assign(*rc.self);
    copy->id = id;
    // A copy of a destroyed instance is marked as its source is.
    if (copy->marked) rc.game.runtime.MarkForRemoval(*copy);
    // The create event runs only when the argument is at least 0.5, with the copy as both self and
    // other.
    if (rc.Real(0) >= 0.5) PerformEvent(rc.game, copy, copy, kEventCreate, 0);
    rc.Return(id);
  });
}

void InstanceDestroy(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { DestroyInstance(rc.game, rc.self); });
}

void InstanceChange(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { ChangeInstance(rc.game, rc.self, rc.ClampedInt(0), rc.Truth(1)); });
}

void InstanceSprite(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    if (rc.self) SetSpriteChecked(rc.game, rc.self, rc.ClampedInt(0));
  });
}

// When a walk for `selector` (an object or all) would visit every entry of its list,
// because none is marked or inactive, calls `f` with that list and returns true.
template <class F>
bool OnWholeList(RuntimeCall& rc, int32_t selector, F f) {
  const RuntimeRoom* room = rc.game.runtime.current;
  // Only all and object indices take the shortcut; instance ids, self, other and other negatives
  // fall back to the walk.
  if (!room || !(selector == sel::kAll || (selector >= 0 && selector < sel::kFirstInstanceId))) return false;
  if (!room->ListsAllLive(rc.game.runtime.instance_marks)) return false;
  if (selector == sel::kAll) {
    f(room->Instances());
  } else {
    f(room->FamilyList(selector));
  }
  return true;
}

void InstanceFind(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    int32_t selector = rc.ClampedInt(0);
    double n = rc.Real(1);
    rc.Return(sel::kNoone);
    // For an instance id, only n rounding to 0 finds anything; returning false ends the walk after
    // its first visit.
    if (selector >= sel::kFirstInstanceId) {
      ForSelected(rc, selector, [&](CInstance* inst) {
        if (RoundSaturate(n) == 0) rc.Return(inst->id);
        return false;
      });
      return;
    }
    int64_t wanted = RoundSaturate(n), seen = 0;
    if (OnWholeList(rc, selector, [&](const auto& list) {
          // An index that is negative or past the end leaves noone, and the walk is skipped.
          if (wanted >= 0 && uint64_t(wanted) < list.size()) rc.Return(Listed(list[size_t(wanted)])->id);
        }))
      return;
    ForSelected(rc, selector, [&](CInstance* inst) {
      // Example: wanted 2 passes over two instances and returns the third.
      if (seen++ != wanted) return true;
      rc.Return(inst->id);
      return false;
    });
  });
}

void InstanceExists(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    bool found = false;
    // Assigning true and returning its negation stops the walk at the first instance found.
    ForSelected(rc, rc.ClampedInt(0), [&](CInstance*) { return !(found = true); });
    rc.Return(found ? 1 : 0);
  });
}

void InstanceNumber(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    const int32_t selector = rc.ClampedInt(0);
    if (OnWholeList(rc, selector, [&](const auto& list) { rc.Return(double(list.size())); })) return;
    int64_t count = 0;
    ForSelected(rc, selector, [&](CInstance*) {
      ++count;
      return true;
    });
    rc.Return(double(count));
  });
}

void NearestOrFurthest(CallContext& call, bool nearest) {
  WithRuntime(call, [&](RuntimeCall& rc) {
    int32_t selector = rc.ClampedInt(2);
    rc.Return(sel::kNoone);
    // Self, other and instance ids always yield noone.
    if (selector >= sel::kFirstInstanceId || selector == sel::kSelf || selector == sel::kOther) return;
    double px = rc.Real(0), py = rc.Real(1);
    double best = nearest ? 1e10 : -1;
    ForSelected(rc, selector, [&](CInstance* inst) {
      // Squared distances compare the same way as distances. Nearest starts at 1e10, so an
      // instance 100000 units or more away is never found; strict comparison keeps the first
      // visited on ties.
      double d = (inst->x - px) * (inst->x - px) + (inst->y - py) * (inst->y - py);
      if (nearest ? d < best : d > best) {
        best = d;
        rc.Return(inst->id);
      }
      return true;
    });
  });
}

void InstanceNearest(CallContext& call) { NearestOrFurthest(call, true); }
void InstanceFurthest(CallContext& call) { NearestOrFurthest(call, false); }

// Outside the region as the (de)activation functions see it.
bool OutsideRegion(const Game& game, const CInstance& i, double left, double top, double width, double height) {
  // The edges count as inside. Example: left 0, width 100, box left 100 is not outside.
  if (i.Maskless(game.data)) return i.x > left + width || i.x < left || i.y < top || i.y > top + height;
  return i.BoxLeft() > left + width || i.BoxRight() < left || i.BoxBottom() < top || i.BoxTop() > top + height;
}

void DeactivateAll(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    RuntimeRoom* room = rc.Room();
    if (!room) return;
    // Flags are set during the walk; ApplyActivation is called once at the end to bring the room
    // in line with them.
    for (size_t i = 0; i < room->InstanceCount(); ++i) room->InstanceAt(i)->inactive = true;
    // A true first argument leaves the calling instance active.
    if (rc.Truth(0) && rc.self) rc.self->inactive = false;
    room->ApplyActivation(rc.game.data);
  });
}

void DeactivateObject(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    if (!rc.Room()) return;
    // The assignment yields true, so the walk goes on over every selected instance.
    ForSelected(rc, rc.ClampedInt(0), [](CInstance* inst) { return inst->inactive = true; }, true);
    rc.Room()->ApplyActivation(rc.game.data);
  });
}

void DeactivateRegion(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    RuntimeRoom* room = rc.Room();
    if (!room) return;
    bool inside = rc.Truth(4);
    for (size_t i = 0; i < room->InstanceCount(); ++i) {
      CInstance* inst = room->InstanceAt(i);
      // Inside true deactivates instances within the region; inside false deactivates those
      // outside it.
      if (OutsideRegion(rc.game, *inst, rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3)) != inside) inst->inactive = true;
    }
    if (rc.Truth(5) && rc.self) rc.self->inactive = false;
    room->ApplyActivation(rc.game.data);
  });
}

void ActivateAll(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    RuntimeRoom* room = rc.Room();
    if (!room) return;
    // Only instances on the inactive list are visited.
    for (size_t i = 0; i < room->InactiveCount(); ++i) room->InactiveAt(i)->inactive = false;
    room->ApplyActivation(rc.game.data);
  });
}

void ActivateObject(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    RuntimeRoom* room = rc.Room();
    if (!room) return;
    int32_t selector = rc.ClampedInt(0);
    if (selector == sel::kSelf || selector == sel::kOther) {
      if (CInstance* inst = selector == sel::kSelf ? rc.self : rc.other) inst->inactive = false;
    } else {
      for (size_t i = 0; i < room->InactiveCount(); ++i) {
        CInstance* inst = room->InactiveAt(i);
        // All matches every inactive instance; an id matches only its own instance.
        bool match = selector == sel::kAll || (selector >= sel::kFirstInstanceId && inst->id == selector);
        if (selector >= 0 && selector < sel::kFirstInstanceId)
          ForEachAncestor(rc.game.data, inst->object_index, [&](int32_t o) { match = match || o == selector; });
        if (match) inst->inactive = false;
      }
    }
    room->ApplyActivation(rc.game.data);
  });
}

void ActivateRegion(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    RuntimeRoom* room = rc.Room();
    if (!room) return;
    bool inside = rc.Truth(4);
    for (size_t i = 0; i < room->InactiveCount(); ++i) {
      CInstance* inst = room->InactiveAt(i);
      // Mirrors DeactivateRegion over the inactive list.
      if (OutsideRegion(rc.game, *inst, rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3)) != inside) inst->inactive = false;
    }
    room->ApplyActivation(rc.game.data);
  });
}

// Each entry pairs a script name with its argument count and handler.
constexpr FunctionSpec kInstanceFunctions[] = {
    {"instance_create", 3, InstanceCreate},
    {"instance_copy", 1, InstanceCopy},
    {"instance_destroy", 0, InstanceDestroy},
    {"instance_change", 2, InstanceChange},
    {"instance_sprite", 1, InstanceSprite},
    {"instance_find", 2, InstanceFind},
    {"instance_exists", 1, InstanceExists},
    {"instance_number", 1, InstanceNumber},
    {"instance_nearest", 3, InstanceNearest},
    {"instance_furthest", 3, InstanceFurthest},
    {"instance_deactivate_all", 1, DeactivateAll},
    {"instance_deactivate_object", 1, DeactivateObject},
    {"instance_deactivate_region", 6, DeactivateRegion},
    {"instance_activate_all", 0, ActivateAll},
    {"instance_activate_object", 1, ActivateObject},
    {"instance_activate_region", 5, ActivateRegion},
};

}  // namespace

void RegisterInstanceFunctions(FunctionRegistry& registry) { registry.RegisterTable(kInstanceFunctions); }

}  // namespace qv
