// The functions that ask what lies at a place, a point or along a shape, that destroy
// or change what lies under a point, and that move self against other instances.
#include "runtime/collision_functions.h"

#include <cmath>

#include "runtime/collision_moves.h"
#include "runtime/collision_tests.h"
#include "runtime/runtime_call.h"

namespace qv {

namespace {

// Turns a search result into what scripts see: the instance's id, or the noone value when nothing
// was found.
double IdOrNoone(const CInstance* inst) { return inst ? inst->id : sel::kNoone; }

// Arguments x, y: tests self at that place against solid instances only, while place_empty below
// tests it against all of them.
void PlaceFreeFn(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& self) { rc.Return(PlaceFree(rc.game, self, rc.Real(0), rc.Real(1))); });
}

void PlaceEmptyFn(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& self) { rc.Return(PlaceEmpty(rc.game, self, rc.Real(0), rc.Real(1))); });
}

// Arguments x, y, obj; ClampedInt turns the object argument into the int32 the search expects.
void PlaceMeetingFn(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& self) {
    rc.Return(PlaceMeeting(rc, self, rc.Real(0), rc.Real(1), rc.ClampedInt(2)));
  });
}

// The result is preset to noone, so the script gets noone whenever the lambda returns nothing.
void InstancePlaceFn(CallContext& call) {
  call.result.SetReal(sel::kNoone);
  OnSelf(call, [](RuntimeCall& rc, CInstance& self) {
    rc.Return(IdOrNoone(InstancePlace(rc, self, rc.Real(0), rc.Real(1), rc.ClampedInt(2))));
  });
}

// Arguments x, y, obj; the two flags are fixed at true and false, as in position_meeting, while
// collision_point takes them from arguments 3 and 4.
void InstancePositionFn(CallContext& call) {
  call.result.SetReal(sel::kNoone);
  WithRuntime(call, [](RuntimeCall& rc) {
    rc.Return(IdOrNoone(CollisionPoint(rc, rc.Real(0), rc.Real(1), rc.ClampedInt(2), true, false)));
  });
}

// Passes sel::kAll as the object, so the point counts as empty only when no instance at all is
// found there.
void PositionEmptyFn(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    rc.Return(CollisionPoint(rc, rc.Real(0), rc.Real(1), sel::kAll, true, false) == nullptr);
  });
}

void PositionMeetingFn(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    rc.Return(CollisionPoint(rc, rc.Real(0), rc.Real(1), rc.ClampedInt(2), true, false) != nullptr);
  });
}

void PositionDestroyFn(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { PositionDestroy(rc.game, rc.Real(0), rc.Real(1)); });
}

// Arguments x, y, the object to change into, and whether the change performs events.
void PositionChangeFn(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    PositionChange(rc.game, rc.Real(0), rc.Real(1), rc.ClampedInt(2), rc.Truth(3));
  });
}

// Arguments x, y, obj, prec, notme, passed to CollisionPoint in that order.
void CollisionPointFn(CallContext& call) {
  call.result.SetReal(sel::kNoone);
  WithRuntime(call, [](RuntimeCall& rc) {
    rc.Return(IdOrNoone(CollisionPoint(rc, rc.Real(0), rc.Real(1), rc.ClampedInt(2), rc.Truth(3), rc.Truth(4))));
  });
}

// The shapes given by two corners or ends: x1, y1, x2, y2, obj, prec, notme.
template <CInstance* (*Search)(const RuntimeCall&, double, double, double, double, int32_t, bool, bool)>
void ShapeFn(CallContext& call) {
  // The template parameter chooses the rectangle, ellipse or line search; each gets the seven
  // arguments in the same order.
  call.result.SetReal(sel::kNoone);
  WithRuntime(call, [](RuntimeCall& rc) {
    rc.Return(IdOrNoone(Search(rc, rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3), rc.ClampedInt(4), rc.Truth(5),
                               rc.Truth(6))));
  });
}

// A circle is searched as the ellipse in its bounding square: x 10, y 20, r 5 gives corners (5,
// 15) and (15, 25). Because one fewer argument describes the shape, obj is argument 3, prec 4 and
// notme 5.
void CollisionCircleFn(CallContext& call) {
  call.result.SetReal(sel::kNoone);
  WithRuntime(call, [](RuntimeCall& rc) {
    const double x = rc.Real(0), y = rc.Real(1), r = rc.Real(2);
    rc.Return(IdOrNoone(CollisionEllipse(rc, x - r, y - r, x + r, y + r, rc.ClampedInt(3), rc.Truth(4), rc.Truth(5))));
  });
}

// Off a multiple of the snap by 0.001 or more; a snap of 0 or less never is.
bool OffGrid(double v, double snap) { return snap > 0 && std::fabs(v - std::nearbyint(v / snap) * snap) >= 0.001; }

// Arguments hsnap, vsnap. True when both coordinates lie within 0.001 of a multiple of their snap:
// x 48.0005 with snap 16 is on the grid, x 50 is 2 away and is not. A non-positive snap accepts
// any coordinate.
void PlaceSnappedFn(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& self) {
    rc.Return(!OffGrid(self.x, rc.Real(0)) && !OffGrid(self.y, rc.Real(1)));
  });
}

// Arguments direction and maximum distance; kAll decides whether every instance or only solid ones
// stop self.
template <bool kAll>
void MoveContactFn(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& self) { MoveContact(rc.game, self, rc.Real(0), rc.Real(1), kAll); });
}

// One argument, the direction. A self already in a solid collision moves out, otherwise it moves
// up to contact; both pass -1 as the distance, which StepCount turns into 1000 steps.
void MoveContactSolidOrOutFn(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& self) {
    if (!PlaceFree(rc.game, self, self.x, self.y)) {
      MoveOutside(rc.game, self, rc.Real(0), -1, false);
    } else {
      MoveContact(rc.game, self, rc.Real(0), -1, false);
    }
  });
}

template <bool kAll>
void MoveOutsideFn(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& self) { MoveOutside(rc.game, self, rc.Real(0), rc.Real(1), kAll); });
}

// Argument 0 chooses the advanced bounce; move_bounce is registered with the same handler as
// move_bounce_solid.
template <bool kAll>
void MoveBounceFn(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& self) { Bounce(rc.game, self, rc.Truth(0), kAll); });
}

// Each entry gives the script name, the argument count and the handler.
constexpr FunctionSpec kCollisionFunctions[] = {
    {"place_free", 2, PlaceFreeFn},
    {"place_empty", 2, PlaceEmptyFn},
    {"place_meeting", 3, PlaceMeetingFn},
    {"instance_place", 3, InstancePlaceFn},
    {"instance_position", 3, InstancePositionFn},
    {"position_empty", 2, PositionEmptyFn},
    {"position_meeting", 3, PositionMeetingFn},
    {"position_destroy", 2, PositionDestroyFn},
    {"position_change", 4, PositionChangeFn},
    {"collision_point", 5, CollisionPointFn},
    {"collision_rectangle", 7, ShapeFn<CollisionRectangle>},
    {"collision_ellipse", 7, ShapeFn<CollisionEllipse>},
    {"collision_circle", 6, CollisionCircleFn},
    {"collision_line", 7, ShapeFn<CollisionLine>},
    {"place_snapped", 2, PlaceSnappedFn},
    {"move_contact_solid", 2, MoveContactFn<false>},
    {"move_contact_all", 2, MoveContactFn<true>},
    {"move_contact", 1, MoveContactSolidOrOutFn},
    {"move_outside_solid", 2, MoveOutsideFn<false>},
    {"move_outside_all", 2, MoveOutsideFn<true>},
    {"move_bounce_solid", 1, MoveBounceFn<false>},
    {"move_bounce_all", 1, MoveBounceFn<true>},
    {"move_bounce", 1, MoveBounceFn<false>},
};

}  // namespace

void RegisterCollisionFunctions(FunctionRegistry& registry) { registry.RegisterTable(kCollisionFunctions); }

}  // namespace qv
