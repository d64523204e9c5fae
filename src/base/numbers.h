#pragma once
// Number conversions for runtime state that must never fault: positions and boxes
// can hold any double a script assigns.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qv {

// Half to even (as nearbyint in the default rounding mode), without a library call:
// adding and taking away 2^52 leaves no fraction bits, and past 2^52 every double is
// whole already. Positions pass through here on every move and every draw.
inline double RoundHalfEven(double v) {
  constexpr double kWhole = 4503599627370496.0;  // 2^52
  const double magnitude = std::fabs(v);
  if (!(magnitude < kWhole)) return v;  // whole already, or NaN
  // The sign goes back on afterwards, so that -0.4 gives -0 as the library does.
  return std::copysign((magnitude + kWhole) - kWhole, v);
}

// Half to even, clamped to the 32-bit range; NaN gives 0. Inside the range, adding
// 1.5 × 2^52 rounds to a whole number whose low 32 mantissa bits are the result.
inline int32_t RoundSaturate(double v) {
  if (v > -2147483648.0 && v < 2147483647.0) {
    const double shifted = v + 6755399441055744.0;
    uint64_t bits;
    std::memcpy(&bits, &shifted, sizeof bits);
    return int32_t(uint32_t(bits));
  }
  if (std::isnan(v)) return 0;
  return v > 0 ? INT32_MAX : INT32_MIN;
}

inline double Floor(double v) { return std::floor(v); }

inline constexpr double kPi = 3.14159265358979323846;

}  // namespace qv
