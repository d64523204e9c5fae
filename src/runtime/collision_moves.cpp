/*
 * Moves self against other instances and destroys or changes the instances under a point. Every
 * test uses PlaceEmpty when `all` is set and PlaceFree otherwise, and moves go through SetPosition
 * in unit steps of the direction's cosine and negated sine. Bounce first puts self back at its
 * previous position when it is in a collision, then either searches angles in 10-degree turns or
 * reverses speed components. PositionDestroy and PositionChange collect the instances under the
 * point first, then act on each one not yet marked or inactive.
 */
#include "runtime/collision_moves.h"

#include <cmath>
#include <vector>

#include "base/numbers.h"
#include "runtime/collision_tests.h"
#include "runtime/game.h"
#include "runtime/instance_ops.h"
#include "runtime/instance_walks.h"

namespace qv {

namespace {

bool Free(Game& game, CInstance& self, double x, double y, bool all) {
  return all ? PlaceEmpty(game, self, x, y) : PlaceFree(game, self, x, y);
}

// Rounds with saturation: a maxdist of 4.6 gives 5 steps, and 0 or less gives 1000.
int64_t StepCount(double maxdist) { return maxdist > 0 ? RoundSaturate(maxdist) : 1000; }

struct UnitStep {
  double dx, dy;
};

// Screen y grows downward, hence the negated sine: 0 degrees gives (1, 0) and 90 gives (0, -1),
// straight up.
UnitStep StepToward(double dir) {
  const double r = kPi * dir / 180.0;
  return {std::cos(r), -std::sin(r)};
}

// The instances containing the point, listed before anything changes: a changed
// instance is appended to the list and may contain the point again.
std::vector<CInstance*> InstancesAt(Game& game, double x, double y) {
  std::vector<CInstance*> found;
  WalkAllInstances(game.runtime, [&](CInstance* inst) {
    if (ContainsPoint(game.data, *inst, x, y, true)) found.push_back(inst);
  });
  return found;
}

// Blocked tries turning from d0 by `turn` degrees at a time; the first free angle.
double FirstFreeAngle(Game& game, CInstance& self, double d0, double turn, bool all, bool& collided) {
  double a = d0;
  for (int tries = 0; tries < 35; ++tries) {
    const UnitStep s = StepToward(a);
    if (Free(game, self, self.x + s.dx * self.speed, self.y + s.dy * self.speed, all)) break;
    collided = true;
    a += turn;
  }
  return a;
}

}  // namespace

// A self that starts in a collision does not move. Each step tests the next place before moving,
// so self ends at the last free place: direction 0 from x 10 with x 12 blocked stops at 11.
void MoveContact(Game& game, CInstance& self, double dir, double maxdist, bool all) {
  const int64_t n = StepCount(maxdist);
  const UnitStep s = StepToward(dir);
  if (!Free(game, self, self.x, self.y, all)) return;
  for (int64_t k = 0; k < n; ++k) {
    if (!Free(game, self, self.x + s.dx, self.y + s.dy, all)) return;
    self.SetPosition(game.data, self.x + s.dx, self.y + s.dy);
  }
}

// Moves first and then tests, so self stops at the first free place; when no step within n is
// free, self ends n steps away, still in collision.
void MoveOutside(Game& game, CInstance& self, double dir, double maxdist, bool all) {
  const int64_t n = StepCount(maxdist);
  const UnitStep s = StepToward(dir);
  if (Free(game, self, self.x, self.y, all)) return;
  for (int64_t k = 0; k < n; ++k) {
    self.SetPosition(game.data, self.x + s.dx, self.y + s.dy);
    if (Free(game, self, self.x, self.y, all)) return;
  }
}

void Bounce(Game& game, CInstance& self, bool advanced, bool all) {
  bool collided = false;
  if (!Free(game, self, self.x, self.y, all)) {
    self.SetPosition(game.data, self.xprevious, self.yprevious);
    collided = true;
  }
  if (advanced) {
    // The direction is rounded to the nearest multiple of 10, so 47 becomes 50.
    const double d0 = 10.0 * std::nearbyint(self.direction / 10.0);
    const double clockwise = FirstFreeAngle(game, self, d0, -10, all, collided);
    const double counter = FirstFreeAngle(game, self, d0, 10, all, collided);
    // Moving up (d0 90) with first free angles 0 clockwise and 180 counter-clockwise gives 0 + 180
    // + 180 - 90 = 270, straight down.
    if (collided) self.SetDirection(clockwise + counter + 180 - d0);
    return;
  }
  // Tests horizontal, vertical and diagonal moves from the current position. Both axes blocked, or
  // only the diagonal blocked at a corner, reverses both speeds; otherwise only a blocked axis
  // reverses.
  const bool h = !Free(game, self, self.x + self.hspeed, self.y, all);
  const bool v = !Free(game, self, self.x, self.y + self.vspeed, all);
  const bool d = !Free(game, self, self.x + self.hspeed, self.y + self.vspeed, all);
  if ((h && v) || (!h && !v && d)) {
    self.SetHspeed(-self.hspeed);
    self.SetVspeed(-self.vspeed);
  } else if (h) {
    self.SetHspeed(-self.hspeed);
  } else if (v) {
    self.SetVspeed(-self.vspeed);
  }
}

void PositionDestroy(Game& game, double x, double y) {
  // Those destroyed or deactivated by an earlier one's event are passed over.
  for (CInstance* inst : InstancesAt(game, x, y))
    if (!inst->marked && !inst->inactive) DestroyInstance(game, inst);
}

void PositionChange(Game& game, double x, double y, int32_t object, bool perform_events) {
  // An object that does not exist goes to ChangeInstance with no instance, and no instance at the
  // point is searched for.
  if (!game.data.objects.Exists(object)) {
    ChangeInstance(game, nullptr, object, perform_events);
    return;
  }
  for (CInstance* inst : InstancesAt(game, x, y))
    if (!inst->marked && !inst->inactive) ChangeInstance(game, inst, object, perform_events);
}

}  // namespace qv
