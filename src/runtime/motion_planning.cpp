/*
 * Steps an instance toward a goal point, standing only where a caller-given test allows, and can
 * record such a walk as a path. LinearStep moves straight by at most stepsize. PotentialStep goes
 * straight when within one step. Otherwise it tries directions fanning out from the goal direction
 * by rotation_step, on alternate sides, and takes the first one that is within the allowed turn
 * and whose look-ahead point and next point are both free. PlanPath repeats one planner on the
 * instance itself, recording each position, then puts the position and direction back.
 */
#include "runtime/motion_planning.h"

#include <cmath>

#include "base/numbers.h"
#include "resources/path.h"
#include "runtime/instance.h"

namespace qv {

namespace {

void MoveTo(const GameData& data, CInstance& self, double x, double y) {
  self.SetDirection(MotionDirection(x - self.x, y - self.y));
  self.SetPosition(data, x, y);
}

// The turn between two directions, 0 to 180.
double TurnBetween(double a, double b) {
  // Example: 350 and 10 give fmod(340, 360) = 340, which becomes 20.
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

bool TryDirection(const GameData& data, const PotentialSettings& s, CInstance& self, double t, double stepsize,
                  const PlaceTest& free) {
  // The negated test also rejects a NaN turn.
  if (!(TurnBetween(self.direction, t) <= s.max_rotation)) return false;
  // The y part is the negated sine, so for directions between 0 and 180 y falls.
  const double c = std::cos(t * kPi / 180.0), n = -std::sin(t * kPi / 180.0);
  // The look-ahead point, ahead times stepsize away, must be free before the single step is tried.
  const double far = s.ahead * stepsize;
  if (!free(self.x + c * far, self.y + n * far)) return false;
  const double x = self.x + c * stepsize, y = self.y + n * stepsize;
  if (!free(x, y)) return false;
  self.SetDirection(t);
  self.SetPosition(data, x, y);
  return true;
}

// A walk that can never reach its goal still ends: a million steps.
constexpr int64_t kMaxPlanSteps = 1000000;
// Standing still for longer than a whole turn at the smallest allowed rotation means
// the walk will never move again.
constexpr int kMaxStillSteps = 361;

}  // namespace

bool LinearStep(const GameData& data, CInstance& self, double x, double y, double stepsize, const PlaceTest& free) {
  if (self.x == x && self.y == y) return true;
  const double dx = x - self.x, dy = y - self.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  double nx = x, ny = y;
  bool reached = true;
  // A goal 10 away with a stepsize of 4 moves the instance 4/10 of the way; a stepsize of 10 or
  // more lands on the goal.
  if (stepsize < d) {
    nx = self.x + dx * stepsize / d;
    ny = self.y + dy * stepsize / d;
    reached = false;
  }
  if (free(nx, ny)) MoveTo(data, self, nx, ny);
  return reached;
}

bool PotentialStep(const GameData& data, const PotentialSettings& s, CInstance& self, double x, double y,
                   double stepsize, const PlaceTest& free) {
  if (self.x == x && self.y == y) return true;
  const double dx = x - self.x, dy = y - self.y;
  if (std::sqrt(dx * dx + dy * dy) <= stepsize) {
    if (!free(x, y)) return false;
    MoveTo(data, self, x, y);
    return true;
  }
  const double goal = MotionDirection(dx, dy);
  // Angles fan out as goal, goal-step, goal+step, goal-2step and so on, up to below 180; the first
  // direction that works ends the step.
  for (double a = 0; a < 180; a += s.rotation_step) {
    if (TryDirection(data, s, self, goal - a, stepsize, free)) return false;
    // At 0 both sides are the one direction just tried.
    if (a > 0 && TryDirection(data, s, self, goal + a, stepsize, free)) return false;
  }
  // When no direction works, the instance may turn by max_rotation on the spot so that later tries
  // start from a new heading.
  if (s.rotate_on_spot) self.SetDirection(self.direction + s.max_rotation);
  return false;
}

bool PlannerStep(const GameData& data, const PotentialSettings& settings, Planner planner, CInstance& self, double x,
                 double y, double stepsize, const PlaceTest& free) {
  return planner == Planner::kLinear ? LinearStep(data, self, x, y, stepsize, free)
                                     : PotentialStep(data, settings, self, x, y, stepsize, free);
}

bool PlanPath(const GameData& data, const PotentialSettings& settings, Planner planner, CInstance& self,
              CPath& path, double x, double y, double stepsize, double factor, const PlaceTest& free) {
  const double x0 = self.x, y0 = self.y, direction0 = self.direction;
  // A walk longer than factor times the straight distance gives up.
  const double limit = factor * std::sqrt((x - x0) * (x - x0) + (y - y0) * (y - y0));
  path.points.clear();
  path.kind = 0;
  path.closed = false;
  path.points.push_back({x0, y0, 100});
  double length = 0;
  int still = 0;
  bool success = false;
  for (int64_t steps = 0; steps < kMaxPlanSteps; ++steps) {
    const double px = self.x, py = self.y;
    const bool reached = PlannerStep(data, settings, planner, self, x, y, stepsize, free);
    if (reached) {
      success = true;
      break;
    }
    const bool moved = self.x != px || self.y != py;
    // A linear walk that could not move would never move again, so it fails at once.
    if (planner == Planner::kLinear && !moved) break;
    path.points.push_back({self.x, self.y, 100});
    if (planner == Planner::kLinear) continue;
    // A potential walk counts the steps it stood still, and fails after more than kMaxStillSteps
    // in a row.
    still = moved ? 0 : still + 1;
    if (still > kMaxStillSteps) break;
    length += std::sqrt((self.x - px) * (self.x - px) + (self.y - py) * (self.y - py));
    if (length > limit) break;
  }
  // On success the exact goal ends the path.
  if (success) path.points.push_back({x, y, 100});
  // The instance is put back where it started, so planning leaves it unmoved and facing its first
  // direction.
  self.SetPosition(data, x0, y0);
  self.SetDirection(direction0);
  return success;
}

}  // namespace qv
