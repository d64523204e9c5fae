// The built-in functions and actions that set motion, jump, wrap, measure distances and
// start or stop paths.
#include <algorithm>
#include <cmath>

#include "runtime/motion_functions.h"
#include "runtime/path_following.h"
#include "runtime/runtime_call.h"

namespace qv {

namespace {

// The value itself, or the current value plus it when the action is relative.
double Apply(const RuntimeCall& rc, double current, double value) {
  return rc.game.runtime.argument_relative ? current + value : value;
}

void MotionSet(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    i.SetDirection(rc.Real(0));
    i.SetSpeed(rc.Real(1));
  });
}

void MotionAdd(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) { i.MotionAdd(rc.Real(1), rc.Real(0)); });
}

// The components give the direction, then the speed is set along it.
void MoveTowardsPoint(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    i.SetHspeed(rc.Real(0) - i.x);
    i.SetVspeed(rc.Real(1) - i.y);
    i.SetSpeed(rc.Real(2));
  });
}

void MoveSnap(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    const double h = rc.Real(0), v = rc.Real(1);
    const double x = h > 0 ? std::nearbyint(i.x / h) * h : i.x;
    const double y = v > 0 ? std::nearbyint(i.y / v) * v : i.y;
    i.SetPosition(rc.game.data, x, y);
  });
}

// Beyond the margin on one side puts the instance the same distance inside the other.
double Wrapped(double p, double size, double margin) {
  if (p < -margin) return p + size + 2 * margin;
  if (p > size + margin) return p - (size + 2 * margin);
  return p;
}

void MoveWrap(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    if (!rc.Room()) return;
    const CRoom& room = rc.Room()->settings;
    const double margin = rc.Real(2);
    const double x = rc.Truth(0) ? Wrapped(i.x, room.width, margin) : i.x;
    const double y = rc.Truth(1) ? Wrapped(i.y, room.height, margin) : i.y;
    i.SetPosition(rc.game.data, x, y);
  });
}

// How far `p` lies outside [low, high]; 0 inside.
double Outside(double p, double low, double high) { return p > high ? p - high : p < low ? low - p : 0; }

void DistanceToPoint(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    const double dx = Outside(rc.Real(0), i.BoxLeft(), i.BoxRight());
    const double dy = Outside(rc.Real(1), i.BoxTop(), i.BoxBottom());
    rc.Return(std::sqrt(dx * dx + dy * dy));
  });
}

void DistanceToObject(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& self) {
    double best = 1000000;
    ForSelected(rc, rc.ClampedInt(0), [&](CInstance* o) {
      const double dx = std::max({0.0, double(o->BoxLeft()) - self.BoxRight(), double(self.BoxLeft()) - o->BoxRight()});
      const double dy = std::max({0.0, double(o->BoxTop()) - self.BoxBottom(), double(self.BoxTop()) - o->BoxBottom()});
      best = std::min(best, std::sqrt(dx * dx + dy * dy));
      return true;
    });
    rc.Return(best);
  });
}

// Path, speed, end action, absolute (0 starts where the instance is).
void PathStart(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    StartPath(rc.game, i, rc.ClampedInt(0), !rc.Truth(3), rc.Real(1), 1, 0, rc.ClampedInt(2));
  });
}

void PathEnd(CallContext& call) {
  OnSelf(call, [](RuntimeCall&, CInstance& i) { i.path_index = -1; });
}

void PathPositionAction(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) { i.SetPathPosition(Apply(rc, i.path_position, rc.Real(0))); });
}

void PathSpeedAction(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) { i.path_speed = Apply(rc, i.path_speed, rc.Real(0)); });
}

constexpr FunctionSpec kMotionFunctions[] = {
    {"motion_set", 2, MotionSet},
    {"motion_add", 2, MotionAdd},
    {"move_towards_point", 3, MoveTowardsPoint},
    {"move_snap", 2, MoveSnap},
    {"move_wrap", 3, MoveWrap},
    {"distance_to_point", 2, DistanceToPoint},
    {"distance_to_object", 1, DistanceToObject},
    {"path_start", 4, PathStart},
    {"path_end", 0, PathEnd},
    {"action_path", 4, PathStart},
    {"action_path_end", 0, PathEnd},
    {"action_path_position", 1, PathPositionAction},
    {"action_path_speed", 1, PathSpeedAction},
};

}  // namespace

void RegisterMotionFunctions(FunctionRegistry& registry) { registry.RegisterTable(kMotionFunctions); }

}  // namespace qv
