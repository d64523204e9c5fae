/*
 * Maps between client-area pixels and region pixels under the three region_scale modes. Zero
 * stretches each axis independently. A positive value is a fixed magnification. A negative value
 * fits the region inside the client while keeping its aspect ratio. Under both non-stretch modes
 * the region is centred in the client area.
 */
#include "graphics/window_state.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace qv {

namespace {

// Under the aspect mode the smaller of the two axis ratios is used: an 800×600 client with a
// 640×480 region gives 1.25. max(1, …) guards against a zero region.
double Scale(const WindowState& w, int32_t cw, int32_t ch) {
  if (w.region_scale >= 0) return w.region_scale;
  return std::min(double(cw) / std::max(1, w.region_w), double(ch) / std::max(1, w.region_h));
}

}  // namespace

DeviceRect DrawArea(const WindowState& w, int32_t cw, int32_t ch) {
  if (w.region_scale == 0) return {0, 0, cw, ch};
  double s = Scale(w, cw, ch);
  int32_t dw = RoundSaturate(s * w.region_w), dh = RoundSaturate(s * w.region_h);
  // Centres the region: an 800 wide client with a 640 wide drawing gives an x offset of 80.
  return {int32_t((int64_t(cw) - dw) / 2), int32_t((int64_t(ch) - dh) / 2), dw, dh};
}

IntPoint WindowToRegion(const WindowState& w, int32_t cw, int32_t ch, double dx, double dy) {
  if (w.region_scale == 0)
    return {RoundSaturate(dx * w.region_w / std::max(cw, 1)), RoundSaturate(dy * w.region_h / std::max(ch, 1))};
  double s = Scale(w, cw, ch);
  // The aspect mode gives 0 for an empty client area, and then the result is the origin to avoid
  // dividing by zero.
  if (s == 0) return {0, 0};
  int64_t ox = (int64_t(cw) - RoundSaturate(w.region_w * s)) / 2;
  int64_t oy = (int64_t(ch) - RoundSaturate(w.region_h * s)) / 2;
  return {RoundSaturate((dx - double(ox)) / s), RoundSaturate((dy - double(oy)) / s)};
}

IntPoint RegionToWindow(const WindowState& w, int32_t cw, int32_t ch, double x, double y) {
  if (w.region_scale == 0)
    return {RoundSaturate(x * cw / std::max(1, w.region_w)), RoundSaturate(y * ch / std::max(1, w.region_h))};
  double s = Scale(w, cw, ch);
  // The offset is computed by halving the client size and the drawn size separately, using integer
  // division.
  int64_t ox = cw / 2 - RoundSaturate(s * w.region_w) / 2;
  int64_t oy = ch / 2 - RoundSaturate(s * w.region_h) / 2;
  return {RoundSaturate(double(ox) + std::nearbyint(s * x)), RoundSaturate(double(oy) + std::nearbyint(s * y))};
}

IntPoint ScaledRegion(const WindowState& w) {
  return {RoundSaturate(w.region_w * w.region_scale), RoundSaturate(w.region_h * w.region_scale)};
}

}  // namespace qv
