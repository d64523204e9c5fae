#include "audio/spatial.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace qv {

namespace {

double Length(const std::array<double, 3>& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Hundredths of a decibel the cone takes away, for a listener seen from the source
// under `angle` degrees off the cone's axis.
double ConeMillibels(const Spatial3D& s, double angle) {
  const double inside = s.inside_angle / 2.0, outside = s.outside_angle / 2.0;
  if (angle <= inside) return 0;
  if (angle >= outside || outside <= inside) return s.outside_millibels;
  return s.outside_millibels * (angle - inside) / (outside - inside);
}

}  // namespace

StereoGains SpatialGains(const Spatial3D& s) {
  const double distance = Length(s.position);
  if (!std::isfinite(distance)) return {0, 0};  // nowhere to be heard
  const double min_d = std::max(0.0, s.min_distance);
  const double max_d = std::max(min_d, s.max_distance);
  double gain = 1;
  if (distance > min_d) gain = min_d / std::min(distance, max_d);
  const double axis = Length(s.cone_orientation);
  if (distance > 0 && axis > 0 && s.inside_angle < 360) {
    // From the source towards the listener at the origin.
    double dot = 0;
    for (size_t i = 0; i < 3; ++i) dot -= s.position[i] * s.cone_orientation[i];
    const double angle = std::acos(std::clamp(dot / (distance * axis), -1.0, 1.0)) * 180 / kPi;
    gain *= MillibelsToGain(ConeMillibels(s, angle));
  }
  // Equal power across, with both ears at full level when the source is straight ahead.
  const double across = distance > 0 ? std::clamp(s.position[0] / distance, -1.0, 1.0) : 0;
  const double theta = (across + 1) * kPi / 4;
  StereoGains g;
  g.left = float(gain * std::min(1.0, std::sqrt(2.0) * std::cos(theta)));
  g.right = float(gain * std::min(1.0, std::sqrt(2.0) * std::sin(theta)));
  return g;
}

}  // namespace qv
