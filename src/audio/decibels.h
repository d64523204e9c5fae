#pragma once
// Volumes, pans and the master volume in hundredths of a decibel, as the games' numbers
// map to them, and the gains they make.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/numbers.h"

namespace qv {

// 1 is 0, 0 is -9600; above 1 the level rises without limit (the mix is limited at its end).
inline int32_t SampleVolumeMillibels(double volume) {
  return int32_t(std::clamp<int64_t>(int64_t(RoundSaturate(volume * 9600)) - 9600, INT32_MIN, INT32_MAX));
}
// 1 is +1000 (the top), 0 is -10000.
inline int32_t GlobalVolumeMillibels(double volume) {
  return std::clamp(RoundSaturate(volume * 11000 - 10000), -10000, 1000);
}
// -1 is -10000 (left only), 1 is 10000 (right only).
inline int32_t PanMillibels(double pan) { return RoundSaturate(pan * 10000); }

inline double MillibelsToGain(double millibels) { return std::pow(10.0, millibels / 2000.0); }

// The master volume's top, +1000, is full scale: every game starts there.
inline constexpr int32_t kMasterFullScaleMillibels = 1000;

struct StereoGains {
  float left = 1, right = 1;
};

// A pan attenuates the far side only, by the pan's hundredths of a decibel.
inline StereoGains PanGains(int32_t pan_millibels) {
  const int32_t pan = std::clamp(pan_millibels, -10000, 10000);
  StereoGains g;
  if (pan > 0) g.left = float(MillibelsToGain(-pan));
  if (pan < 0) g.right = float(MillibelsToGain(pan));
  return g;
}

}  // namespace qv
