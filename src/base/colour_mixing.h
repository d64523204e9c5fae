#pragma once
// Colour arithmetic that needs no device, shared by drawing and particles. Colours are
// 24-bit integers with red in the low byte.
#include <cstdint>

namespace qv {

// A colour given as a real: rounded, and out of the 32-bit range only its low 32 bits count.
int32_t ColourArgument(double value);
// Hue, saturation and value each taken as the low byte of the rounded argument.
int32_t MakeColourHsv(double hue, double saturation, double value);
// (1 − amount) × first + amount × second per channel, each channel's low byte kept.
int32_t MergeColour(int32_t first, int32_t second, double amount);

}  // namespace qv
