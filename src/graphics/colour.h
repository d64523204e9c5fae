#pragma once
// Colour arithmetic of the games: colours are 24-bit integers with red in the low byte;
// the device wants 0xAARRGGBB.
#include <cmath>
#include <cstdint>

#include "base/colour_mixing.h"
#include "base/numbers.h"

namespace qv {

inline constexpr int32_t kColourWhite = 16777215;

// One 8-bit channel of a game colour: red at shift 0, green at 8, blue at 16.
inline int32_t Channel(int32_t colour, int shift) { return (colour >> shift) & 255; }

// Every quad drawn asks for its colour: inline, with opaque drawing the quick case.
inline uint32_t ToDeviceColour(int32_t colour, double alpha) {
  const uint32_t rgb = (uint32_t(Channel(colour, 0)) << 16) | (uint32_t(Channel(colour, 8)) << 8) |
                       uint32_t(Channel(colour, 16));
  if (alpha == 1) return 0xFF000000u | rgb;
  const double a = std::isnan(alpha) ? 0.0 : alpha * 255;
  return (uint32_t(RoundHalfEven(a < 0 ? 0.0 : a > 255 ? 255.0 : a)) << 24) | rgb;
}
// The game colour of a device colour (alpha dropped).
int32_t FromDeviceColour(uint32_t device);
int64_t MakeColourRgb(double red, double green, double blue);
int32_t ColourHue(int32_t colour);
int32_t ColourSaturation(int32_t colour);
int32_t ColourValue(int32_t colour);

}  // namespace qv
