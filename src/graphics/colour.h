#pragma once
// Colour arithmetic of the games: colours are 24-bit integers with red in the low byte;
// the device wants 0xAARRGGBB.
#include <cstdint>

#include "base/colour_mixing.h"

namespace qv {

inline constexpr int32_t kColourWhite = 16777215;

uint32_t ToDeviceColour(int32_t colour, double alpha);
// The game colour of a device colour (alpha dropped).
int32_t FromDeviceColour(uint32_t device);
int64_t MakeColourRgb(double red, double green, double blue);
int32_t ColourHue(int32_t colour);
int32_t ColourSaturation(int32_t colour);
int32_t ColourValue(int32_t colour);

}  // namespace qv
