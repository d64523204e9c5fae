#pragma once
// 3D sound: how loud a source is in each ear of a listener at the origin who faces +z
// with +y up (so +x is to the right). Velocity is kept but changes no pitch.
#include <array>
#include <cstdint>

#include "audio/decibels.h"

namespace qv {

struct Spatial3D {
  std::array<double, 3> position{0, 0, 0};
  std::array<double, 3> velocity{0, 0, 0};
  double min_distance = 1;
  double max_distance = 1e9;
  std::array<double, 3> cone_orientation{0, 0, 1};
  int32_t inside_angle = 360;  // degrees
  int32_t outside_angle = 360;
  int32_t outside_millibels = 0;
};

// The source's gains: distance attenuation (inverse distance beyond the minimum, none
// beyond the maximum), the cone, and a pan by the source's direction.
StereoGains SpatialGains(const Spatial3D& s);

}  // namespace qv
