// The drag-and-drop actions that move against instances or ask what lies at a place.
// Positions are offsets from self when the action is relative; "objects" and "against"
// are 0 for solid instances only, 1 for all.
#include "runtime/collision_functions.h"

#include "runtime/collision_moves.h"
#include "runtime/collision_tests.h"
#include "runtime/runtime_call.h"

namespace qv {

namespace {

struct Place {
  double x, y;
};

// Arguments i and i + 1 as a position, from self when relative.
Place PlaceArg(const RuntimeCall& rc, int i) {
  Place p{rc.Real(i), rc.Real(i + 1)};
  if (rc.game.runtime.argument_relative && rc.self) {
    p.x += rc.self->x;
    p.y += rc.self->y;
  }
  return p;
}

bool FreeFor(RuntimeCall& rc, CInstance& self, Place p, bool all) {
  return all ? PlaceEmpty(rc.game, self, p.x, p.y) : PlaceFree(rc.game, self, p.x, p.y);
}

// x, y, objects.
void IfEmpty(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& self) { rc.Return(FreeFor(rc, self, PlaceArg(rc, 0), rc.Truth(2))); });
}

void IfCollision(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& self) { rc.Return(!FreeFor(rc, self, PlaceArg(rc, 0), rc.Truth(2))); });
}

// obj, x, y.
void IfObject(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& self) {
    const Place p = PlaceArg(rc, 1);
    rc.Return(PlaceMeeting(rc, self, p.x, p.y, rc.ClampedInt(0)));
  });
}

void KillPosition(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    const Place p = PlaceArg(rc, 0);
    PositionDestroy(rc.game, p.x, p.y);
  });
}

// direction, maximum distance, against.
void MoveContactAction(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& self) {
    MoveContact(rc.game, self, rc.Real(0), rc.Real(1), rc.Truth(2));
  });
}

// precisely, against.
void BounceAction(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& self) { Bounce(rc.game, self, rc.Truth(0), rc.Truth(1)); });
}

constexpr FunctionSpec kCollisionActions[] = {
    {"action_move_contact", 3, MoveContactAction},
    {"action_bounce", 2, BounceAction},
    {"action_kill_position", 2, KillPosition},
    {"action_if_empty", 3, IfEmpty},
    {"action_if_collision", 3, IfCollision},
    {"action_if_object", 3, IfObject},
};

}  // namespace

void RegisterCollisionActions(FunctionRegistry& registry) { registry.RegisterTable(kCollisionActions); }

}  // namespace qv
