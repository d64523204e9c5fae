#pragma once
// Stepping towards a goal while keeping off other instances: straight on (stopping at
// the first blocked step) or by a potential field (turning aside round what is in the
// way), and the paths such steps would walk.
#include <cstdint>
#include <functional>

namespace qv {

struct GameData;
class CInstance;
class CPath;

struct PotentialSettings {
  double max_rotation = 30;   // degrees the direction may turn in one step
  double rotation_step = 10;  // degrees between the directions tried
  double ahead = 3;           // steps looked ahead for room to move
  bool rotate_on_spot = true; // turn by max_rotation when every direction is blocked
};

// Whether self may stand at (x, y): what the planners keep off.
using PlaceTest = std::function<bool(double x, double y)>;

// One step of at most `stepsize` straight towards the goal when that place is free.
// True when the step ends at the goal (even when the place was not free).
bool LinearStep(const GameData& data, CInstance& self, double x, double y, double stepsize, const PlaceTest& free);

// One step of `stepsize` towards the goal, or aside from it within the allowed turn.
// True when self reached the goal.
bool PotentialStep(const GameData& data, const PotentialSettings& settings, CInstance& self, double x, double y,
                   double stepsize, const PlaceTest& free);

enum class Planner { kLinear, kPotential };

// One step of the planner's kind: LinearStep or PotentialStep.
bool PlannerStep(const GameData& data, const PotentialSettings& settings, Planner planner, CInstance& self, double x,
                 double y, double stepsize, const PlaceTest& free);

// The path the planner's steps would walk from self to the goal, as a straight open
// path; self is left where and as it was. Fails (the path keeps the points walked so
// far) when the linear steps stop short, the potential walk grows longer than `factor`
// times the straight distance, stands still for a whole turn, or takes too many steps.
bool PlanPath(const GameData& data, const PotentialSettings& settings, Planner planner, CInstance& self,
              CPath& path, double x, double y, double stepsize, double factor, const PlaceTest& free);

}  // namespace qv
