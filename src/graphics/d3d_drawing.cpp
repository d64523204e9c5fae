/*
 * Builds the lit geometry of 3D mode and sends it to the device, keeping the 3D switches, world
 * matrix, lights and the buffered script primitive in the GraphicsState. Each shape turns two
 * opposite corners and a TextureRepeat into NormalVertex lists made by LitVertex. It draws them
 * under a RepeatWhileDrawn guard so its texture tiles, with the texture index looked up in the
 * texture table. Cylinders and cones share DrawRound, which clamps the step count and draws top
 * cap, side and bottom cap in that order. A script primitive takes three calls: BeginLitPrimitive
 * clears the buffer, AddLitVertex appends up to its capacity, and EndLitPrimitive draws it when
 * its kind is 1 to 6.
 */
#include "graphics/d3d_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/numbers.h"
#include "graphics/colour.h"
#include "graphics/device.h"
#include "graphics/graphics_state.h"

namespace qv {

namespace {

// Looks the script's texture index up in the texture table to get the handle the device draws
// with.
DeviceTexture DeviceOf(const GraphicsState& g, int32_t texture) { return g.textures.DeviceOf(texture); }

// Shapes repeat their texture while they are drawn, whatever the switch says.
class RepeatWhileDrawn {
 public:
  // Saves the whole render state before changing only the wrap flag, so the destructor can put
  // back whatever wrap setting the script had chosen.
  explicit RepeatWhileDrawn(GraphicsState& g) : g_(g), before_(g.device.States()) {
    RenderStates s = before_;
    s.wrap = true;
    g_.device.SetStates(s);
  }
  // Restoring on scope exit means the device is put back however the drawing function leaves.
  ~RepeatWhileDrawn() { g_.device.SetStates(before_); }
  // Not copyable, so the saved states are put back exactly once, by the guard that took them.
  RepeatWhileDrawn(const RepeatWhileDrawn&) = delete;
  RepeatWhileDrawn& operator=(const RepeatWhileDrawn&) = delete;

 private:
  GraphicsState& g_;
  RenderStates before_;
};

// Accepts any container with data() and size(), such as a Quad array or a vertex vector; the count
// is narrowed to int32_t.
template <class Vertices>
void Draw(GraphicsState& g, PrimitiveKind kind, const Vertices& v, int32_t texture) {
  g.device.DrawNormal(kind, v.data(), int32_t(v.size()), DeviceOf(g, texture));
}

using Quad = std::array<NormalVertex, 4>;

// A face of four corners in cycle order, turned so that it faces along its normal:
// clockwise seen from that side, which is what culling keeps.
void DrawFace(GraphicsState& g, Quad v, int32_t texture) {
  // a and b are the edges from corner 0 to corners 1 and 2, and facing is (a×b)·n with corner 0's
  // normal. For example, corners (0,0,0), (1,0,0), (1,1,0), (0,1,0) with normal (0,0,−1) give a×b
  // = (0,0,1) and facing = −1, so the corners are reversed.
  const double ax = v[1].x - v[0].x, ay = v[1].y - v[0].y, az = v[1].z - v[0].z;
  const double bx = v[2].x - v[0].x, by = v[2].y - v[0].y, bz = v[2].z - v[0].z;
  const double facing = (ay * bz - az * by) * v[0].nx + (az * bx - ax * bz) * v[0].ny + (ax * by - ay * bx) * v[0].nz;
  // Reversing keeps the cycle order, so the fan still covers the same quad, only wound the other
  // way; only corner 0's normal is consulted.
  if (facing < 0) std::reverse(v.begin(), v.end());
  Draw(g, PrimitiveKind::kTriangleFan, v, texture);
}

// For example, 0 steps becomes 3 and 500 becomes 128.
int32_t ClampSteps(int32_t steps) { return std::clamp(steps, 3, 128); }

// Centre point and signed half-extents per axis: x1 = 10, x2 = 2 gives cx = 6 and rx = −4, so
// swapped corners give negative radii.
struct Centre {
  double cx, cy, cz, rx, ry, rz;
};
Centre CentreOf(const Corners3D& c) {
  return {(c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2, (c.z1 + c.z2) / 2,
          (c.x2 - c.x1) / 2, (c.y2 - c.y1) / 2, (c.z2 - c.z1) / 2};
}

// The side of a cylinder or cone: pairs of a top vertex (the apex for a cone) and a bottom one.
void DrawRoundSide(GraphicsState& g, const Corners3D& c, const TextureRepeat& t, int32_t steps, bool cone) {
  const Centre m = CentreOf(c);
  const uint32_t colour = g.draw.colour;
  std::vector<NormalVertex> side;
  // The loop runs to i == steps so the strip closes: that angle is 2π, the same place as i == 0,
  // but u is t.horizontal instead of 0, so the texture wraps once around with its own seam
  // vertices.
  for (int32_t i = 0; i <= steps; ++i) {
    const double a = 2 * kPi * i / steps, cs = std::cos(a), sn = std::sin(a);
    const double u = i * t.horizontal / steps;
    // A cone's top vertex is the apex on the axis at z2 with a +z normal, while its bottom
    // vertices keep horizontal normals.
    if (cone) side.push_back(LitVertex(m.cx, m.cy, c.z2, 0, 0, 1, colour, u, t.vertical));
    else side.push_back(LitVertex(m.cx + m.rx * cs, m.cy + m.ry * sn, c.z2, cs, sn, 0, colour, u, t.vertical));
    // The bottom ring sits at z1 with v = 0, so the texture runs up from the bottom as on a wall.
    side.push_back(LitVertex(m.cx + m.rx * cs, m.cy + m.ry * sn, c.z1, cs, sn, 0, colour, u, 0));
  }
  Draw(g, PrimitiveKind::kTriangleStrip, side, t.texture);
}

// A closing disc: the centre, then the ring forwards (top) or backwards (bottom).
void DrawCap(GraphicsState& g, const Corners3D& c, const TextureRepeat& t, int32_t steps, bool top) {
  const Centre m = CentreOf(c);
  const uint32_t colour = g.draw.colour;
  // The top lies at z2 facing +z with v = t.vertical, and the bottom at z1 facing −z with v = 0,
  // matching the side's rows; every cap vertex has u = 0.
  const double z = top ? c.z2 : c.z1, nz = top ? 1 : -1, v = top ? t.vertical : 0;
  std::vector<NormalVertex> fan{LitVertex(m.cx, m.cy, z, 0, 0, nz, colour, 0, v)};
  for (int32_t k = 0; k <= steps; ++k) {
    // The bottom walks the angles from steps down to 0, so its fan is wound opposite to the top's,
    // as its normal points the other way.
    const int32_t i = top ? k : steps - k;
    const double a = 2 * kPi * i / steps;
    fan.push_back(LitVertex(m.cx + m.rx * std::cos(a), m.cy + m.ry * std::sin(a), z, 0, 0, nz, colour, 0, v));
  }
  Draw(g, PrimitiveKind::kTriangleFan, fan, t.texture);
}

// `closed` adds the caps; a cone never gets a top cap, since its side already ends in the apex.
void DrawRound(GraphicsState& g, const Corners3D& c, const TextureRepeat& t, bool closed, int32_t steps, bool cone) {
  RepeatWhileDrawn repeat(g);
  steps = ClampSteps(steps);
  if (closed && !cone) DrawCap(g, c, t, steps, true);
  DrawRoundSide(g, c, t, steps, cone);
  if (closed) DrawCap(g, c, t, steps, false);
}

}  // namespace

bool SetMode3d(GraphicsState& g, bool on) {
  DeviceSwitches& s = g.switches;
  // An unchanged mode returns at once, so repeating the call costs no device reset.
  if (s.mode_3d == on) return true;
  // Every mode change also sets perspective and hidden-surface removal to the new mode, replacing
  // what the script had set.
  s.mode_3d = s.perspective = s.hidden = on;
  // Leaving 3D mode drops the 2D drawing depth to 0, as SetDrawDepth would outside 3D mode.
  if (!on) g.draw.depth = 0;
  if (ResetDevice(g)) return true;
  // The device goes back to 2D as best it can.
  s.mode_3d = false;
  g.draw.depth = 0;
  ResetDevice(g);
  return false;
}

void SetDrawDepth(GraphicsState& g, double depth) {
  // NaN and anything outside 3D mode give 0; inside it, 20000 becomes 16000 and −3 stays −3.
  g.draw.depth = g.switches.mode_3d && !std::isnan(depth) ? std::clamp(depth, -16000.0, 16000.0) : 0;
}

void SetWorldMatrix(GraphicsState& g, const Matrix4& m) {
  // The copy in g.d3d.world is what the add transforms and the transform stack read back.
  g.d3d.world = m;
  g.device.SetTransform(TransformKind::kWorld, m);
}

void DefineLight(GraphicsState& g, int32_t index, const DeviceLight& light) {
  g.d3d.lights[index] = light;
  // Redefining a light that is on re-applies the render states at once; a light that is off is
  // only stored.
  if (std::find(g.d3d.enabled.begin(), g.d3d.enabled.end(), index) != g.d3d.enabled.end()) ApplyRenderStates(g);
}

// A light switched on before it was defined shines white along +z, as on the device; one
// beyond the device's limit stays off.
void EnableLight(GraphicsState& g, int32_t index, bool on) {
  auto& enabled = g.d3d.enabled;
  auto it = std::find(enabled.begin(), enabled.end(), index);
  // Returns when the light is already in the requested state, so an index never appears twice in
  // `enabled`.
  if (on == (it != enabled.end())) return;
  if (on) {
    // Past kMostActiveLights the request is dropped without any report.
    if (enabled.size() >= kMostActiveLights) return;
    // The default light has direction (0,0,1) and red, green and blue of 1; its other fields keep
    // DeviceLight's defaults.
    if (!g.d3d.lights.count(index)) {
      DeviceLight white;
      white.dz = 1;
      white.red = white.green = white.blue = 1;
      g.d3d.lights[index] = white;
    }
    enabled.push_back(index);
  } else {
    enabled.erase(it);
  }
  ApplyRenderStates(g);
}

// Every coordinate is narrowed from double to float; the colour passes through unchanged.
NormalVertex LitVertex(double x, double y, double z, double nx, double ny, double nz, uint32_t colour, double u,
                       double v) {
  return {float(x), float(y), float(z), float(nx), float(ny), float(nz), colour, float(u), float(v)};
}

void BeginLitPrimitive(GraphicsState& g, int32_t kind, int32_t texture) {
  // The kind is stored as given and only checked in EndLitPrimitive, so a bad kind still collects
  // vertices that are never drawn.
  g.d3d.primitive.kind = kind;
  g.d3d.primitive.texture = texture;
  g.d3d.primitive.vertices.clear();
}

void AddLitVertex(GraphicsState& g, const NormalVertex& v) {
  auto& vertices = g.d3d.primitive.vertices;
  // Vertices past kLitPrimitiveCapacity are dropped rather than reported.
  if (vertices.size() < size_t(kLitPrimitiveCapacity)) vertices.push_back(v);
}

void EndLitPrimitive(GraphicsState& g) {
  const LitPrimitiveBuffer& p = g.d3d.primitive;
  // Only kinds 1 to 6 are cast to PrimitiveKind. The buffer is not cleared here, so a second end
  // draws the same vertices again, and wrapping is left as the script set it.
  if (p.kind < 1 || p.kind > 6) return;
  Draw(g, PrimitiveKind(p.kind), p.vertices, p.texture);
}

void DrawBlock(GraphicsState& g, const Corners3D& c, const TextureRepeat& t) {
  RepeatWhileDrawn repeat(g);
  const uint32_t col = g.draw.colour;
  const double h = t.horizontal, v = t.vertical;
  // Each face lists its corners in cycle order, and DrawFace turns them to face along the given
  // normal, so the listing order need not match the winding.
  auto face = [&](const double (&p)[4][3], double nx, double ny, double nz, bool lying) {
    // Upright faces run their texture up from z1, as walls do; lying ones as floors do.
    const double uv[2][4][2] = {{{0, 0}, {h, 0}, {h, v}, {0, v}}, {{0, 0}, {0, v}, {h, v}, {h, 0}}};
    // With uv[0], upright faces get u along their horizontal edge and v up toward z2; with uv[1],
    // lying faces get u along x and v along y.
    Quad f;
    for (size_t i = 0; i < 4; ++i)
      f[i] = LitVertex(p[i][0], p[i][1], p[i][2], nx, ny, nz, col, uv[lying][i][0], uv[lying][i][1]);
    DrawFace(g, f, t.texture);
  };
  const double x1 = c.x1, y1 = c.y1, z1 = c.z1, x2 = c.x2, y2 = c.y2, z2 = c.z2;
  face({{x1, y1, z1}, {x1, y2, z1}, {x1, y2, z2}, {x1, y1, z2}}, -1, 0, 0, false);
  face({{x2, y1, z1}, {x2, y2, z1}, {x2, y2, z2}, {x2, y1, z2}}, 1, 0, 0, false);
  face({{x1, y1, z1}, {x2, y1, z1}, {x2, y1, z2}, {x1, y1, z2}}, 0, -1, 0, false);
  face({{x1, y2, z1}, {x2, y2, z1}, {x2, y2, z2}, {x1, y2, z2}}, 0, 1, 0, false);
  face({{x1, y1, z1}, {x1, y2, z1}, {x2, y2, z1}, {x2, y1, z1}}, 0, 0, -1, true);
  face({{x1, y1, z2}, {x1, y2, z2}, {x2, y2, z2}, {x2, y1, z2}}, 0, 0, 1, true);
}

void DrawCylinder(GraphicsState& g, const Corners3D& c, const TextureRepeat& t, bool closed, int32_t steps) {
  DrawRound(g, c, t, closed, steps, false);
}

void DrawCone(GraphicsState& g, const Corners3D& c, const TextureRepeat& t, bool closed, int32_t steps) {
  DrawRound(g, c, t, closed, steps, true);
}

void DrawEllipsoid(GraphicsState& g, const Corners3D& c, const TextureRepeat& t, int32_t steps) {
  RepeatWhileDrawn repeat(g);
  steps = ClampSteps(steps);
  // bands is the number of latitude rings between the poles: 3 steps give 2 and 128 give 64.
  const int32_t bands = (steps + 1) / 2;
  const Centre m = CentreOf(c);
  auto at = [&](int32_t j, int32_t i) {
    // phi runs from 0 at the +z pole to π at the −z pole and theta once around; the unit-sphere
    // point serves as the normal before it is scaled by the radii.
    const double phi = kPi * j / bands, theta = 2 * kPi * i / steps;
    const double nx = std::sin(phi) * std::cos(theta), ny = std::sin(phi) * std::sin(theta), nz = std::cos(phi);
    return LitVertex(m.cx + m.rx * nx, m.cy + m.ry * ny, m.cz + m.rz * nz, nx, ny, nz, g.draw.colour,
                     i * t.horizontal / steps, j * t.vertical / bands);
  };
  std::vector<NormalVertex> strip;
  // Draws one strip per band, pairing ring j with ring j + 1 over steps + 1 columns; the last
  // column repeats the first with u = t.horizontal.
  for (int32_t j = 0; j < bands; ++j) {
    strip.clear();
    for (int32_t i = 0; i <= steps; ++i) {
      strip.push_back(at(j, i));
      strip.push_back(at(j + 1, i));
    }
    Draw(g, PrimitiveKind::kTriangleStrip, strip, t.texture);
  }
}

void DrawWall(GraphicsState& g, const Corners3D& c, const TextureRepeat& t) {
  // d is the wall's length in the xy plane; a zero, infinite or NaN length is skipped before any
  // state changes.
  const double d = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
  if (d == 0 || !std::isfinite(d)) return;
  RepeatWhileDrawn repeat(g);
  // The normal is the base direction turned a quarter: from (0,0) to (2,0) it is (0,−1). The quad
  // does not pass through DrawFace, so its winding follows the corner order below.
  const double nx = (c.y2 - c.y1) / d, ny = -(c.x2 - c.x1) / d;
  const uint32_t col = g.draw.colour;
  Draw(g, PrimitiveKind::kTriangleFan,
       Quad{LitVertex(c.x1, c.y1, c.z1, nx, ny, 0, col, 0, 0), LitVertex(c.x2, c.y2, c.z1, nx, ny, 0, col, t.horizontal, 0),
        LitVertex(c.x2, c.y2, c.z2, nx, ny, 0, col, t.horizontal, t.vertical),
        LitVertex(c.x1, c.y1, c.z2, nx, ny, 0, col, 0, t.vertical)},
       t.texture);
}

// The first two corners sit at z1 and the last two at z2, so a floor can slope along x, while its
// normal stays (0,0,1).
void DrawFloor(GraphicsState& g, const Corners3D& c, const TextureRepeat& t) {
  RepeatWhileDrawn repeat(g);
  const uint32_t col = g.draw.colour;
  Draw(g, PrimitiveKind::kTriangleFan,
       Quad{LitVertex(c.x1, c.y1, c.z1, 0, 0, 1, col, 0, 0), LitVertex(c.x1, c.y2, c.z1, 0, 0, 1, col, 0, t.vertical),
        LitVertex(c.x2, c.y2, c.z2, 0, 0, 1, col, t.horizontal, t.vertical),
        LitVertex(c.x2, c.y1, c.z2, 0, 0, 1, col, t.horizontal, 0)},
       t.texture);
}

}  // namespace qv
