// Distances and directions in the room: degrees counter-clockwise on a screen whose y
// axis points down.
#include <cmath>
#include <numbers>

#include "functions/function_args.h"
#include "functions/math_string_functions.h"
#include "script/exec_quick.h"

namespace qv {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// Values within 0.0001 of a whole number become that number, so that the directions
// along the axes give exact results (lengthdir_x(10, 90) is 0, not 6e-16).
double Snapped(double v) {
  double whole = std::nearbyint(v);
  return std::fabs(v - whole) < 0.0001 ? whole : v;
}

double PointDistance(double x1, double y1, double x2, double y2) {
  double dx = x2 - x1;
  double dy = y2 - y1;
  return FaultUnlessFinite(std::sqrt(dx * dx + dy * dy));
}

void PointDirection(CallContext& call) {
  double dx = FaultUnlessFinite(RealArg(call, 2) - RealArg(call, 0));
  double dy = FaultUnlessFinite(RealArg(call, 3) - RealArg(call, 1));
  double direction;
  if (dx == 0) {
    direction = dy > 0 ? 270 : dy < 0 ? 90 : 0;
  } else {
    double a = std::atan2(dy, dx) * (180 / std::numbers::pi);
    // 0 - a rather than -a: no negative zero for the directions along the x axis.
    direction = a > 0 ? 360 - a : 0 - a;
  }
  call.result.SetReal(direction);
}

void LengthDirX(CallContext& call) {
  double v = RealArg(call, 0) * std::cos(RealArg(call, 1) * kRadiansPerDegree);
  call.result.SetReal(Snapped(FaultUnlessFinite(v)));
}

void LengthDirY(CallContext& call) {
  double v = -RealArg(call, 0) * std::sin(RealArg(call, 1) * kRadiansPerDegree);
  call.result.SetReal(Snapped(FaultUnlessFinite(v)));
}

constexpr FunctionSpec kGeometryFunctions[] = {
    {"point_distance", 4, RealsHandler<4, PointDistance>, Purity::kNone, &kQuickReals<4, PointDistance>},
    {"point_direction", 4, PointDirection},
    {"lengthdir_x", 2, LengthDirX},
    {"lengthdir_y", 2, LengthDirY},
};

}  // namespace

void RegisterGeometryFunctions(FunctionRegistry& registry) { registry.RegisterTable(kGeometryFunctions); }

}  // namespace qv
