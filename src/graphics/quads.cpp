/*
 * Turns an image's placement (origin, scale, turn, colour and alpha) into four corners with
 * texture coordinates, then either draws them as a four-vertex triangle fan with clamped texture
 * addressing or appends them as two triangles to a caller's vertex list. DrawTextureExt is the
 * hub: DrawTexture, DrawTextureStretched and the tiled drawing reduce to it or to DrawQuad, and
 * turned images go through Corners and DrawQuadCorners. Every edge is shifted by half a pixel
 * (−0.5) after scaling. u and v reach only the image's width over the texture's width, so a
 * texture larger than its image is sampled only where the image lies.
 */
#include "graphics/quads.h"

#include <cmath>

#include "base/numbers.h"
#include "graphics/colour.h"
#include "graphics/device.h"
#include "graphics/graphics_state.h"

namespace qv {

namespace {

// Turns the local corners about (x, y). With y growing downward, a positive angle turns
// anticlockwise on screen: at 90 degrees c = 0 and s = 1, so the local point (1, 0) lands at (x, y
// − 1), straight above.
std::array<Point2, 4> Corners(double x, double y, double l, double t, double r, double b, double angle_degrees) {
  double a = angle_degrees * kPi / 180;
  std::array<Point2, 4> local = {Point2{l, t}, Point2{r, t}, Point2{r, b}, Point2{l, b}};
  std::array<Point2, 4> out{};
  double c = std::cos(a), s = std::sin(a);
  for (size_t i = 0; i < 4; ++i)
    out[i] = {x + local[i].x * c + local[i].y * s, y - local[i].x * s + local[i].y * c};
  return out;
}

// Below 0.001 radians (about 0.057 degrees) the turn is ignored and the cheaper unturned path is
// taken.
bool Rotated(double angle_degrees) { return std::fabs(angle_degrees * kPi / 180) >= 0.001; }

// Texture coordinates follow the corner order, so (u1, v1) lands on the first corner and (u2, v2)
// on the third.
void QuadVertices(DeviceVertex (&v)[4], float z, const std::array<uint32_t, 4>& colours,
                  const std::array<Point2, 4>& corners, double u1, double v1, double u2, double v2) {
  const float uv[4][2] = {{float(u1), float(v1)}, {float(u2), float(v1)}, {float(u2), float(v2)}, {float(u1), float(v2)}};
  for (size_t i = 0; i < 4; ++i)
    v[i] = {float(corners[i].x), float(corners[i].y), z, colours[i], uv[i][0], uv[i][1]};
}

}  // namespace

void DrawQuadCorners(GraphicsState& g, int32_t texture, const std::array<uint32_t, 4>& colours,
                     const std::array<Point2, 4>& corners, double u1, double v1, double u2, double v2) {
  if (!g.textures.Exists(texture)) return;
  // Clamping keeps coordinates at the image's edge from wrapping round to the opposite side of the
  // texture.
  SetTextureAddressingClamp(g);
  DeviceVertex v[4];
  QuadVertices(v, float(g.draw.depth), colours, corners, u1, v1, u2, v2);
  g.device.Draw(PrimitiveKind::kTriangleFan, v, 4, g.textures.DeviceOf(texture));
}

// Unlike the drawing calls, this checks no texture id, because the caller draws the list itself.
void AppendQuad(std::vector<DeviceVertex>& out, float z, const std::array<uint32_t, 4>& colours,
                const std::array<Point2, 4>& corners, double u1, double v1, double u2, double v2) {
  DeviceVertex v[4];
  QuadVertices(v, z, colours, corners, u1, v1, u2, v2);
  // The triangles of a fan of the four corners.
  out.insert(out.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

std::array<Point2, 4> PartCorners(const QuadPlacement& p, double left, double top, double right, double bottom) {
  // Scaling comes first, then the half-pixel shift; for an unturned quad the offsets are simply
  // added to (x, y).
  const double l = p.xscale * left - 0.5, tp = p.yscale * top - 0.5;
  const double r = p.xscale * right - 0.5, b = p.yscale * bottom - 0.5;
  if (Rotated(p.angle)) return Corners(p.x, p.y, l, tp, r, b, p.angle);
  return {Point2{p.x + l, p.y + tp}, {p.x + r, p.y + tp}, {p.x + r, p.y + b}, {p.x + l, p.y + b}};
}

// The corners' vertices made in place: every sprite drawn unturned comes here.
void DrawQuad(GraphicsState& g, int32_t texture, uint32_t colour, double x1, double y1, double x2, double y2, double u1,
              double v1, double u2, double v2) {
  if (!g.textures.Exists(texture)) return;
  SetTextureAddressingClamp(g);
  const float z = float(g.draw.depth), l = float(x1), t = float(y1), r = float(x2), b = float(y2);
  const float ul = float(u1), vt = float(v1), ur = float(u2), vb = float(v2);
  const DeviceVertex v[4] = {
      {l, t, z, colour, ul, vt}, {r, t, z, colour, ur, vt}, {r, b, z, colour, ur, vb}, {l, b, z, colour, ul, vb}};
  g.device.Draw(PrimitiveKind::kTriangleFan, v, 4, g.textures.DeviceOf(texture));
}

void DrawTextureExt(GraphicsState& g, int32_t texture, double xorigin, double yorigin, const QuadPlacement& p) {
  const RTexture* t = g.textures.Get(texture);
  if (!t) return;
  const uint32_t colour = ToDeviceColour(p.colour, p.alpha);
  // Example: width 32, xscale 2 and xorigin 16 give l = −32.5 and r = 31.5, so the origin pixel
  // sits under p.x.
  const double l = -p.xscale * xorigin - 0.5, top = -p.yscale * yorigin - 0.5;
  const double r = t->width * p.xscale + l, b = t->height * p.yscale + top;
  // Example: a 20-pixel image in a 32-pixel texture gives u2 = 0.625.
  const double u2 = double(t->width) / t->tex_width, v2 = double(t->height) / t->tex_height;
  if (!Rotated(p.angle)) {
    DrawQuad(g, texture, colour, p.x + l, p.y + top, p.x + r, p.y + b, 0, 0, u2, v2);
    return;
  }
  DrawQuadCorners(g, texture, {colour, colour, colour, colour}, Corners(p.x, p.y, l, top, r, b, p.angle), 0, 0, u2, v2);
}

void DrawTexture(GraphicsState& g, int32_t texture, double x, double y) {
  // The default placement is scale 1, no turn, and white at full alpha, which leaves the image's
  // own colours.
  QuadPlacement p;
  p.x = x;
  p.y = y;
  DrawTextureExt(g, texture, 0, 0, p);
}

void DrawTexturePart(GraphicsState& g, int32_t texture, double left, double top, double width, double height,
                     const QuadPlacement& p, const std::array<int32_t, 4>* corner_colours) {
  const RTexture* t = g.textures.Get(texture);
  if (!t) return;
  // Part coordinates are in image pixels, divided by the texture size rather than the image size.
  const double u1 = left / t->tex_width, u2 = (left + width) / t->tex_width;
  const double v1 = top / t->tex_height, v2 = (top + height) / t->tex_height;
  std::array<uint32_t, 4> colours{};
  for (size_t i = 0; i < 4; ++i) colours[i] = ToDeviceColour(corner_colours ? (*corner_colours)[i] : p.colour, p.alpha);
  DrawQuadCorners(g, texture, colours, PartCorners(p, 0, 0, width, height), u1, v1, u2, v2);
}

void DrawTextureStretched(GraphicsState& g, int32_t texture, double x, double y, double w, double h, int32_t colour,
                          double alpha) {
  const RTexture* t = g.textures.Get(texture);
  // The negated comparisons also reject NaN sizes, and an image under one pixel would make the
  // scale divide by zero.
  if (!t || !(w > 0) || !(h > 0) || t->width < 1 || t->height < 1) return;
  QuadPlacement p{x, y, w / t->width, h / t->height, 0, colour, alpha};
  DrawTextureExt(g, texture, 0, 0, p);
}

void DrawTextureTiled(GraphicsState& g, int32_t texture, bool horizontal, bool vertical, double xorigin,
                      double yorigin, const QuadPlacement& p, const TileArea& area) {
  const RTexture* t = g.textures.Get(texture);
  if (!t) return;
  // Tile steps are the scaled size rounded to whole pixels; a tile under one pixel draws nothing,
  // which also keeps the loops from stalling.
  const int64_t tw = RoundSaturate(t->width * p.xscale), th = RoundSaturate(t->height * p.yscale);
  if (tw < 1 || th < 1) return;
  const uint32_t colour = ToDeviceColour(p.colour, p.alpha);
  const double l = -p.xscale * xorigin - 0.5, top = -p.yscale * yorigin - 0.5;
  const double r = t->width * p.xscale + l, b = t->height * p.yscale + top;
  const double u2 = double(t->width) / t->tex_width, v2 = double(t->height) / t->tex_height;
  // Moves the first tile back to at or before the area's edge, then forward to the first tile
  // whose far end reaches it. Example: pos 70, size 32, from 100. The 70 reduces to 6, then to
  // −26; behind = 94 / 32 ≈ 2.94, rounded up to 3, gives 70, whose tile reaches 102.
  auto start = [](int64_t pos, int64_t size, double from) {
    pos -= (pos / size) * size;
    if (pos >= 1) pos -= size;
    double behind = (from - double(pos + size)) / double(size);
    // An edge that is too far away, or NaN, leaves the reduced position as it is instead of
    // overflowing the jump.
    if (!(behind < 1e15)) return pos;
    if (behind > 0) pos += int64_t(std::ceil(behind)) * size;
    while (from > double(pos + size)) pos += size;
    return pos;
  };
  int64_t x0 = RoundSaturate(p.x);
  if (horizontal) x0 = start(x0, tw, area.left);
  int64_t y0 = RoundSaturate(p.y);
  if (vertical) y0 = start(y0, th, area.top);
  // Guards against areas so large that the loops would never end.
  constexpr int64_t kMaxTiles = 1 << 20;
  int64_t drawn = 0;
  // Without tiling in a direction, that direction's loop runs once, at the rounded position.
  for (int64_t x = x0; !horizontal || area.left + area.width > double(x); x += tw) {
    for (int64_t y = y0; !vertical || area.top + area.height > double(y); y += th) {
      DrawQuad(g, texture, colour, double(x) + l, double(y) + top, double(x) + r, double(y) + b, 0, 0, u2, v2);
      // drawn counts inner tiles and outer columns together, so the cap bounds both loops at once.
      if (!vertical || ++drawn >= kMaxTiles) break;
    }
    if (!horizontal || ++drawn >= kMaxTiles) break;
  }
}

}  // namespace qv
