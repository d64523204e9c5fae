#pragma once
// The pictures background_create_gradient makes: from one colour to another across,
// down, from the border inwards (rectangle or ellipse) or from both sides inwards.
#include <cstdint>

#include "base/bitmap32.h"

namespace qv {

// Colours as games give them (red in the low byte); the image is opaque. Sizes of at
// least 1 are the caller's to check.
TBitmap32 GradientImage(int32_t width, int32_t height, int32_t colour1, int32_t colour2, int32_t kind);

}  // namespace qv
