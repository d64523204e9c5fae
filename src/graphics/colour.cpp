/*
 * Converts between game colours and device colours, and gives the hue, saturation and value of a
 * game colour through ToHsv. Those three come out of ToHsv as 0–360, 0–1 and 0–1 and are scaled to
 * 0–255.
 */
#include "graphics/colour.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

struct Hsv {
  double hue, saturation, value;
};

Hsv ToHsv(int32_t colour) {
  double r = Channel(colour, 0) / 255.0, g = Channel(colour, 8) / 255.0, b = Channel(colour, 16) / 255.0;
  double max = std::max({r, g, b}), min = std::min({r, g, b}), delta = max - min;
  double s = max == 0 ? 0 : delta / max;
  // A grey colour has saturation 0 and keeps hue 0, which also avoids dividing by a zero delta.
  double h = 0;
  if (s != 0) {
    if (r == max) h = (g - b) * 60 / delta;
    else if (g == max) h = (b - r) * 60 / delta + 120;
    else h = (r - g) * 60 / delta + 240;
    if (h < 0) h += 360;
  }
  return {h, s, max};
}

}  // namespace

int32_t FromDeviceColour(uint32_t device) {
  // Swaps the red and blue bytes and drops alpha: 0xFF112233 gives 0x332211.
  return int32_t(((device >> 16) & 255) | (device & 0xFF00) | ((device & 255) << 16));
}

int64_t MakeColourRgb(double red, double green, double blue) {
  auto r = [](double v) -> int64_t {
    // Non-finite or huge components count as 0, so the int64 arithmetic stays in range. Components
    // are not limited to 0–255, so red 300 spills into green: the result 300 has green 1 and red
    // 44.
    if (!std::isfinite(v) || std::fabs(v) > 1e15) return 0;
    return int64_t(std::nearbyint(v));
  };
  return r(red) + r(green) * 256 + r(blue) * 65536;
}

// Hue 180° gives 180 × 255 / 360 = 127.
int32_t ColourHue(int32_t colour) { return int32_t(ToHsv(colour).hue * 255 / 360); }
int32_t ColourSaturation(int32_t colour) { return int32_t(ToHsv(colour).saturation * 255); }
int32_t ColourValue(int32_t colour) { return int32_t(ToHsv(colour).value * 255); }

}  // namespace qv
