#include "graphics/gradient_image.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

enum GradientKind { kHorizontal = 0, kVertical = 1, kRectangle = 2, kEllipse = 3, kDoubleHorizontal = 4, kDoubleVertical = 5 };

// The colour `i` steps of `steps` from colour1 towards colour2; with no steps, colour1.
uint32_t Between(int32_t colour1, int32_t colour2, int32_t i, int32_t steps) {
  const double f = steps > 0 ? double(i) / steps : 0.0;
  auto channel = [&](int shift) {
    const double a = (colour1 >> shift) & 0xFF, b = (colour2 >> shift) & 0xFF;
    return uint32_t(std::nearbyint((1 - f) * a + f * b)) & 0xFFu;
  };
  // Games give red in the low byte; pixels hold it in the third.
  return 0xFF000000u | channel(0) << 16 | channel(8) << 8 | channel(16);
}

void Column(TBitmap32& image, int32_t x, uint32_t pixel) {
  if (x < 0 || x >= image.width) return;
  for (int32_t y = 0; y < image.height; ++y) image.At(x, y) = pixel;
}

void Row(TBitmap32& image, int32_t y, uint32_t pixel) {
  if (y < 0 || y >= image.height) return;
  std::fill_n(image.pixels.begin() + std::ptrdiff_t(size_t(y) * size_t(image.width)), image.width, pixel);
}

// Whether the pixel lies in the ellipse drawn inside (i, i) .. (w - i, h - i).
bool InEllipse(int32_t x, int32_t y, int32_t w, int32_t h, int32_t i) {
  const double rx = (w - 2.0 * i) / 2, ry = (h - 2.0 * i) / 2;
  if (rx <= 0 || ry <= 0) return false;
  const double dx = (x + 0.5 - w / 2.0) / rx, dy = (y + 0.5 - h / 2.0) / ry;
  return dx * dx + dy * dy <= 1;
}

// Shapes drawn from i = 0 to m, each inside the one before: each pixel takes the colour
// of the last one that covers it, found without drawing them all.
template <class Covers>
void Nested(TBitmap32& image, int32_t colour1, int32_t colour2, int32_t m, Covers covers) {
  for (int32_t y = 0; y < image.height; ++y) {
    for (int32_t x = 0; x < image.width; ++x) {
      int32_t low = 0, high = m;  // covered by `low`, or by none
      if (!covers(x, y, 0)) continue;
      while (low < high) {
        const int32_t mid = low + (high - low + 1) / 2;
        if (covers(x, y, mid)) low = mid;
        else high = mid - 1;
      }
      image.At(x, y) = Between(colour1, colour2, low, m);
    }
  }
}

}  // namespace

TBitmap32 GradientImage(int32_t w, int32_t h, int32_t colour1, int32_t colour2, int32_t kind) {
  TBitmap32 image(w, h);
  std::fill(image.pixels.begin(), image.pixels.end(), Between(colour1, colour2, 0, 0));
  // Kinds beyond 5 have no drawing of their own: they run across or down.
  if (kind >= 6 && kind <= 11) kind = kind % 2 == 0 ? kHorizontal : kVertical;
  switch (kind) {
    case kHorizontal:
      for (int32_t i = 0; i < w; ++i) Column(image, i, Between(colour1, colour2, i, w));
      break;
    case kVertical:
      for (int32_t i = 0; i < h; ++i) Row(image, i, Between(colour1, colour2, i, h));
      break;
    case kRectangle:
      Nested(image, colour1, colour2, std::min(w, h) / 2, [&](int32_t x, int32_t y, int32_t i) {
        return x >= i && y >= i && x < w - i && y < h - i;
      });
      break;
    case kEllipse:
      Nested(image, colour1, colour2, std::min(w, h) / 2,
             [&](int32_t x, int32_t y, int32_t i) { return InEllipse(x, y, w, h, i); });
      break;
    case kDoubleHorizontal:
      for (int32_t i = 0, m = w / 2; i <= m; ++i) {
        Column(image, i, Between(colour1, colour2, i, m));
        Column(image, w - i, Between(colour1, colour2, i, m));
      }
      break;
    case kDoubleVertical:
      for (int32_t i = 0, m = h / 2; i <= m; ++i) {
        Row(image, i, Between(colour1, colour2, i, m));
        Row(image, h - i, Between(colour1, colour2, i, m));
      }
      break;
    default:
      break;
  }
  return image;
}

}  // namespace qv
