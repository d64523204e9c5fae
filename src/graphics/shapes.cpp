/*
 * Builds the vertices of 2D primitives at the current draw depth, with zero texture coordinates,
 * and hands them to the device. It covers points, lines, thick lines, rectangles, triangles,
 * ellipses, rounded rectangles, arrows, buttons and health bars. Ellipses and rounded corners
 * share cosine and sine tables of circle_precision + 1 entries. SetCirclePrecision makes the
 * tables, and EnsureCircleTables rebuilds them when their size no longer matches. Buttons and
 * health bars are built from rectangle and triangle calls.
 */
#include "graphics/shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/colour.h"
#include "graphics/graphics_state.h"

namespace qv {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;

DeviceVertex V(const GraphicsState& g, double x, double y, uint32_t colour) {
  return {float(x), float(y), float(g.draw.depth), colour, 0, 0};
}

uint32_t WithDrawAlpha(const GraphicsState& g, int32_t colour) { return ToDeviceColour(colour, g.draw.alpha); }

// A whole-number far edge is moved just past its pixel so that the edge pixel is filled.
void NormaliseRectangle(double& x1, double& y1, double& x2, double& y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Example: 10 to 20 becomes 10 to 20.01, so the pixel at 20 is covered, while 20.5 is left as it
  // is.
  if (x2 == std::floor(x2)) x2 += 0.01;
  if (y2 == std::floor(y2)) y2 += 0.01;
}

}  // namespace

void SetCirclePrecision(GraphicsState& g, double precision) {
  // NaN falls back to 4. The value is clamped to 4..64 and truncated to a multiple of 4, so 30
  // gives 28 and 63.9 gives 60.
  double p = std::clamp(std::isnan(precision) ? 4.0 : precision, 4.0, 64.0);
  int32_t n = (int32_t(p) / 4) * 4;
  g.draw.circle_precision = n;
  // There is one entry more than the precision: the last angle is 2π, so the ring ends where it
  // began.
  g.draw.cos_table.assign(size_t(n) + 1, 0);
  g.draw.sin_table.assign(size_t(n) + 1, 0);
  for (int32_t i = 0; i <= n; ++i) {
    g.draw.cos_table[size_t(i)] = std::cos(kTwoPi * i / n);
    g.draw.sin_table[size_t(i)] = std::sin(kTwoPi * i / n);
  }
}

void EnsureCircleTables(GraphicsState& g) {
  // A precision stored without its tables is turned into tables here, before use.
  if (g.draw.cos_table.size() != size_t(g.draw.circle_precision) + 1) SetCirclePrecision(g, g.draw.circle_precision);
}

void DrawVertices(GraphicsState& g, PrimitiveKind kind, const DeviceVertex* v, int32_t count, int32_t texture) {
  g.device.Draw(kind, v, count, g.textures.DeviceOf(texture));
}

void DrawPoint(GraphicsState& g, double x, double y, uint32_t colour) {
  DeviceVertex v = V(g, x, y, colour);
  DrawVertices(g, PrimitiveKind::kPointList, &v, 1);
}

void DrawLine(GraphicsState& g, double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2) {
  DeviceVertex v[2] = {V(g, x1, y1, c1), V(g, x2, y2, c2)};
  DrawVertices(g, PrimitiveKind::kLineList, v, 2);
}

void DrawLineWidth(GraphicsState& g, double x1, double y1, double x2, double y2, double width, uint32_t c1,
                   uint32_t c2) {
  double length = std::hypot(x2 - x1, y2 - y1);
  if (length == 0 || !std::isfinite(length)) return;
  // (a, c) is the line's unit normal times half the width, so the four corners lie half the width
  // to either side of each end. A zero-length or non-finite line has no direction and draws
  // nothing.
  double a = (y2 - y1) * (width * 0.5) / length, c = (x2 - x1) * (width * 0.5) / length;
  DeviceVertex v[4] = {V(g, x1 - a, y1 + c, c1), V(g, x2 - a, y2 + c, c2), V(g, x2 + a, y2 - c, c2),
                       V(g, x1 + a, y1 - c, c1)};
  DrawVertices(g, PrimitiveKind::kTriangleFan, v, 4);
}

void DrawRectangle(GraphicsState& g, double x1, double y1, double x2, double y2, const uint32_t (&c)[4], bool outline) {
  NormaliseRectangle(x1, y1, x2, y2);
  // The fifth vertex repeats the first to close the outline; the fill uses the first four as a
  // fan.
  DeviceVertex v[5] = {V(g, x1, y1, c[0]), V(g, x2, y1, c[1]), V(g, x2, y2, c[2]), V(g, x1, y2, c[3]),
                       V(g, x1, y1, c[0])};
  if (outline) DrawVertices(g, PrimitiveKind::kLineStrip, v, 5);
  else DrawVertices(g, PrimitiveKind::kTriangleFan, v, 4);
}

void DrawTriangle(GraphicsState& g, double x1, double y1, double x2, double y2, double x3, double y3, uint32_t c1,
                  uint32_t c2, uint32_t c3, bool outline) {
  // The repeated first point closes the outline; the fill draws only the first three.
  DeviceVertex v[4] = {V(g, x1, y1, c1), V(g, x2, y2, c2), V(g, x3, y3, c3), V(g, x1, y1, c1)};
  if (outline) DrawVertices(g, PrimitiveKind::kLineStrip, v, 4);
  else DrawVertices(g, PrimitiveKind::kTriangleList, v, 3);
}

void DrawEllipse(GraphicsState& g, double x1, double y1, double x2, double y2, uint32_t centre, uint32_t edge,
                 bool outline) {
  EnsureCircleTables(g);
  const int32_t n = g.draw.circle_precision;
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, rx = std::fabs(x1 - x2) / 2, ry = std::fabs(y1 - y2) / 2;
  std::vector<DeviceVertex> v;
  // Reserves room for the centre and the n + 1 ring points.
  v.reserve(size_t(n) + 2);
  if (!outline) v.push_back(V(g, cx, cy, centre));
  for (int32_t i = 0; i <= n; ++i)
    v.push_back(V(g, cx + rx * g.draw.cos_table[size_t(i)], cy + ry * g.draw.sin_table[size_t(i)], edge));
  // The outline runs the whole ring, its last point meeting the first.
  DrawVertices(g, outline ? PrimitiveKind::kLineStrip : PrimitiveKind::kTriangleFan, v.data(), int32_t(v.size()));
}

void DrawRoundRect(GraphicsState& g, double x1, double y1, double x2, double y2, uint32_t centre, uint32_t edge,
                   bool outline) {
  EnsureCircleTables(g);
  NormaliseRectangle(x1, y1, x2, y2);
  const int32_t n = g.draw.circle_precision, q = n / 4;
  // Each corner radius is half of at most 10 pixels, or less for a narrow rectangle, and gx and hy
  // place the four arc centres. Example: 100 × 40 gives radius 5 and arc centres about 45 and 15
  // from the middle.
  const double dx = std::min(10.0, std::fabs(x2 - x1)), dy = std::min(10.0, std::fabs(y2 - y1));
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  const double gx = std::fabs(x2 - x1) / 2 - dx / 2, hy = std::fabs(y2 - y1) / 2 - dy / 2;
  std::vector<DeviceVertex> ring;
  auto arc = [&](int32_t from, int32_t to, double ox, double oy) {
    for (int32_t i = from; i <= to; ++i)
      ring.push_back(V(g, ox + dx / 2 * g.draw.cos_table[size_t(i)], oy + dy / 2 * g.draw.sin_table[size_t(i)], edge));
  };
  // With y growing downward, the arcs run bottom-right, bottom-left, top-left, top-right. The
  // straight edges come from joining one arc's end to the next arc's start.
  arc(0, q, cx + gx, cy + hy);
  arc(q, n / 2, cx - gx, cy + hy);
  arc(n / 2, 3 * q, cx - gx, cy - hy);
  arc(3 * q, n, cx + gx, cy - hy);
  // Adds the closing point; for a fill, the centre is then put in front to make a fan.
  ring.push_back(ring.front());
  if (outline) {
    DrawVertices(g, PrimitiveKind::kLineStrip, ring.data(), int32_t(ring.size()));
    return;
  }
  ring.insert(ring.begin(), V(g, cx, cy, centre));
  DrawVertices(g, PrimitiveKind::kTriangleFan, ring.data(), int32_t(ring.size()));
}

void DrawArrow(GraphicsState& g, double x1, double y1, double x2, double y2, double size, uint32_t colour) {
  double length = std::hypot(x2 - x1, y2 - y1);
  if (length == 0 || !std::isfinite(length)) return;
  // The head is at most the line's length, and (t, u) is the direction scaled to the head size.
  // The head's base lies size back from the tip, with a half-width of size / 3.
  size = std::min(size, length);
  double t = (x2 - x1) * size / length, u = (y2 - y1) * size / length;
  DrawLine(g, x1, y1, x2, y2, colour, colour);
  DrawTriangle(g, x2 - t - u / 3, y2 - u + t / 3, x2, y2, x2 - t + u / 3, y2 - u - t / 3, colour, colour, colour,
               false);
}

void DrawButton(GraphicsState& g, double x1, double y1, double x2, double y2, bool up) {
  uint32_t white = WithDrawAlpha(g, 16777215), grey = WithDrawAlpha(g, 8421504);
  // A raised button is light at top-left and dark at bottom-right; a pressed one swaps the two.
  uint32_t light = up ? white : grey, dark = up ? grey : white;
  DrawTriangle(g, x1, y1, x2, y1, x1, y2, light, light, light, false);
  DrawTriangle(g, x1, y2, x2, y1, x2, y2, dark, dark, dark, false);
  const uint32_t c = g.draw.colour;
  // The face is inset 2 pixels, which leaves the two triangles showing as a bevel.
  DrawRectangle(g, x1 + 2, y1 + 2, x2 - 2, y2 - 2, {c, c, c, c}, false);
}

void DrawHealthbar(GraphicsState& g, double x1, double y1, double x2, double y2, double amount, int32_t backcol,
                   int32_t mincol, int32_t maxcol, int32_t direction, bool showback, bool showborder) {
  const int32_t midcol = MergeColour(mincol, maxcol, 0.5);
  const uint32_t black = WithDrawAlpha(g, 0);
  const uint32_t blacks[4] = {black, black, black, black};
  if (showback) {
    uint32_t b = WithDrawAlpha(g, backcol);
    DrawRectangle(g, x1, y1, x2, y2, {b, b, b, b}, false);
    // The back's border is drawn only together with the back.
    if (showborder) DrawRectangle(g, x1, y1, x2, y2, blacks, true);
  }
  // NaN counts as 0. The amount is clamped to 0..100 and becomes the filled fraction w.
  amount = std::clamp(std::isnan(amount) ? 0.0 : amount, 0.0, 100.0);
  const double w = amount / 100;
  double bx1 = x1, by1 = y1, bx2 = x2, by2 = y2;
  // Direction 1 fills from the right, 2 from the top, 3 from the bottom, and any other value from
  // the left.
  switch (direction) {
    case 1: bx1 = x2 - (x2 - x1) * w; break;
    case 2: by2 = y1 + (y2 - y1) * w; break;
    case 3: by1 = y2 - (y2 - y1) * w; break;
    default: bx2 = x1 + (x2 - x1) * w; break;
  }
  // The colour runs from mincol to the midpoint over 0..50, then on to maxcol over 50..100. At 75
  // it is halfway from the midpoint to maxcol.
  int32_t colour = amount > 50 ? MergeColour(midcol, maxcol, (amount - 50) / 50) : MergeColour(mincol, midcol, amount / 50);
  uint32_t c = WithDrawAlpha(g, colour);
  DrawRectangle(g, bx1, by1, bx2, by2, {c, c, c, c}, false);
  if (showborder) DrawRectangle(g, bx1, by1, bx2, by2, blacks, true);
}

}  // namespace qv
