#include "base/colour_mixing.h"

#include <cmath>
#include <initializer_list>

namespace qv {

namespace {

int32_t Channel(int32_t colour, int shift) { return (colour >> shift) & 255; }

// Low byte of a rounded real, for arguments taken modulo 256.
int32_t LowByte(double v) {
  if (!std::isfinite(v)) return 0;
  double r = std::nearbyint(v);
  // Within 64 bits the remainder by 2^32 keeps the low byte, so it is needed only beyond.
  if (std::fabs(r) < 9.0e18) return int32_t(int64_t(r) & 255);
  return int32_t(int64_t(std::fmod(r, 4294967296.0)) & 255);
}

int32_t TruncByte(double v) { return int32_t(v) & 255; }

}  // namespace

int32_t ColourArgument(double value) {
  if (!std::isfinite(value)) return 0;
  const double r = std::nearbyint(value);
  // Within 64 bits the remainder by 2^32 is what the conversion to 32 bits keeps anyway.
  if (std::fabs(r) < 9.0e18) return int32_t(uint32_t(int64_t(r)));
  return int32_t(uint32_t(int64_t(std::fmod(r, 4294967296.0))));
}

int32_t MakeColourHsv(double hue, double saturation, double value) {
  double h = LowByte(hue) * 360.0 / 255.0;
  if (h == 360) h = 0;
  double s = LowByte(saturation) / 255.0, v = LowByte(value) / 255.0;
  double r = v, g = v, b = v;
  if (s != 0) {
    int f_index = int(h / 60);
    double f = h / 60 - f_index;
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (f_index) {
      case 0: r = v, g = t, b = p; break;
      case 1: r = q, g = v, b = p; break;
      case 2: r = p, g = v, b = t; break;
      case 3: r = p, g = q, b = v; break;
      case 4: r = t, g = p, b = v; break;
      default: r = v, g = p, b = q; break;
    }
  }
  return TruncByte(r * 255) | (TruncByte(g * 255) << 8) | (TruncByte(b * 255) << 16);
}

int32_t MergeColour(int32_t first, int32_t second, double amount) {
  int32_t out = 0;
  for (int shift : {0, 8, 16}) {
    double mixed = (1 - amount) * Channel(first, shift) + amount * Channel(second, shift);
    out |= LowByte(mixed) << shift;
  }
  return out;
}

}  // namespace qv
