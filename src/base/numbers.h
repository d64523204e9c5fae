#pragma once
// Number conversions for runtime state that must never fault: positions and boxes
// can hold any double a script assigns.
#include <cmath>
#include <cstdint>

namespace qv {

// Half to even, clamped to the 32-bit range; NaN gives 0.
inline int32_t RoundSaturate(double v) {
  if (std::isnan(v)) return 0;
  double r = std::nearbyint(v);
  if (r >= 2147483647.0) return INT32_MAX;
  if (r <= -2147483648.0) return INT32_MIN;
  return int32_t(r);
}

inline double Floor(double v) { return std::floor(v); }

inline constexpr double kPi = 3.14159265358979323846;

}  // namespace qv
