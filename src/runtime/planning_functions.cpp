// The built-in functions and actions that step instances towards a goal round other
// instances, plan the paths such steps would walk, and jump to a random free place.
#include <cmath>

#include "base/numbers.h"
#include "base/random_generator.h"
#include "runtime/collision_tests.h"
#include "runtime/motion_functions.h"
#include "runtime/motion_planning.h"
#include "runtime/runtime_call.h"

namespace qv {

namespace {

// What the steps keep off: every instance when `all`, else only solid ones.
PlaceTest AvoidAll(Game& game, CInstance& self, bool all) {
  return [&game, &self, all](double x, double y) {
    return all ? PlaceEmpty(game, self, x, y) : PlaceFree(game, self, x, y);
  };
}

// What the steps keep off: the instances the selector gives.
PlaceTest AvoidObject(const RuntimeCall& rc, CInstance& self, int32_t selector) {
  return [&rc, &self, selector](double x, double y) { return !PlaceMeeting(rc, self, x, y, selector); };
}

PlaceTest Avoid(const RuntimeCall& rc, CInstance& self, bool object, int arg) {
  return object ? AvoidObject(rc, self, rc.ClampedInt(arg)) : AvoidAll(rc.game, self, rc.Truth(arg));
}

// Goal x, goal y, step size, then checkall or the object to keep off.
template <Planner kPlanner, bool kObject>
void StepFn(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    const bool reached = PlannerStep(rc.game.data, rc.game.runtime.motion.potential, kPlanner, i, rc.Real(0),
                                     rc.Real(1), rc.Real(2), Avoid(rc, i, kObject, 3));
    rc.Return(reached ? 1 : 0);
  });
}

// The actions take the goal relative to self's position when relative.
template <Planner kPlanner>
void StepAction(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    const double dx = rc.game.runtime.argument_relative ? i.x : 0, dy = rc.game.runtime.argument_relative ? i.y : 0;
    PlannerStep(rc.game.data, rc.game.runtime.motion.potential, kPlanner, i, rc.Real(0) + dx, rc.Real(1) + dy,
                rc.Real(2), Avoid(rc, i, false, 3));
  });
}

// Path, goal x, goal y, step size, for the potential planner a length factor, then
// checkall or the object to keep off.
template <Planner kPlanner, bool kObject>
void PathFn(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    CPath* path = rc.game.data.paths.Get(rc.ClampedInt(0));
    if (!path) {
      rc.call.engine.ReportError("Trying to assign to a non-existing path.", false);
      return;
    }
    constexpr bool kPotential = kPlanner == Planner::kPotential;
    const double stepsize = rc.Real(3), factor = kPotential ? rc.Real(4) : 1;
    if (!(stepsize > 0) || !(factor >= 1)) return rc.Return(0);
    const bool ok = PlanPath(rc.game.data, rc.game.runtime.motion.potential, kPlanner, i, *path, rc.Real(1),
                             rc.Real(2), stepsize, factor, Avoid(rc, i, kObject, kPotential ? 5 : 4));
    rc.Return(ok ? 1 : 0);
  });
}

// Maximum turn, turn step, look-ahead (each at least 1), turning on the spot.
void PotentialSettingsFn(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    PotentialSettings& s = rc.game.runtime.motion.potential;
    const auto at_least_one = [](double v) { return v >= 1 ? v : 1; };
    s.max_rotation = at_least_one(rc.Real(0));
    s.rotation_step = at_least_one(rc.Real(1));
    s.ahead = at_least_one(rc.Real(2));
    s.rotate_on_spot = rc.Real(3) >= 0.5;
  });
}

// A place drawn in [start, end), snapped down to a multiple of `snap` when positive.
double RandomPlace(RandomGenerator& random, int32_t start, int32_t end, double snap) {
  const double v = double(start) + double(random.NextBelow(int64_t(end) - int64_t(start)));
  return snap > 0 ? std::floor(v / snap) * snap : v;
}

// Up to 100 random places in the room, keeping the box inside when there is one;
// self ends at the first free one, or at the last drawn.
void MoveRandom(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    if (!rc.Room()) return;
    const CRoom& room = rc.Room()->settings;
    int32_t x0 = 0, x1 = room.width, y0 = 0, y1 = room.height;
    if (rc.game.data.sprites.Get(i.sprite_index) || rc.game.data.sprites.Get(i.mask_index)) {
      x0 = RoundSaturate(i.x - i.BoxLeft());
      x1 = RoundSaturate(room.width + i.x - i.BoxRight());
      y0 = RoundSaturate(i.y - i.BoxTop());
      y1 = RoundSaturate(room.height + i.y - i.BoxBottom());
    }
    const double hsnap = rc.Real(0), vsnap = rc.Real(1);
    double x = i.x, y = i.y;
    for (int k = 0; k < 100; ++k) {
      x = RandomPlace(rc.game.random, x0, x1, hsnap);
      y = RandomPlace(rc.game.random, y0, y1, vsnap);
      if (PlaceFree(rc.game, i, x, y)) break;
    }
    i.SetPosition(rc.game.data, x, y);
  });
}

constexpr FunctionSpec kPlanningFunctions[] = {
    {"mp_linear_step", 4, StepFn<Planner::kLinear, false>},
    {"mp_linear_step_object", 4, StepFn<Planner::kLinear, true>},
    {"mp_potential_step", 4, StepFn<Planner::kPotential, false>},
    {"mp_potential_step_object", 4, StepFn<Planner::kPotential, true>},
    {"mp_linear_path", 5, PathFn<Planner::kLinear, false>},
    {"mp_linear_path_object", 5, PathFn<Planner::kLinear, true>},
    {"mp_potential_path", 6, PathFn<Planner::kPotential, false>},
    {"mp_potential_path_object", 6, PathFn<Planner::kPotential, true>},
    {"mp_potential_settings", 4, PotentialSettingsFn},
    {"move_random", 2, MoveRandom},
    {"action_linear_step", 4, StepAction<Planner::kLinear>},
    {"action_potential_step", 4, StepAction<Planner::kPotential>},
    {"action_move_random", 2, MoveRandom},
};

}  // namespace

void RegisterPlanningFunctions(FunctionRegistry& registry) { registry.RegisterTable(kPlanningFunctions); }

}  // namespace qv
