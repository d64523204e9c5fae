// The 3D functions of the scripts: the mode and its switches, cameras, the world
// transform and its stack, lights, lit primitives and the built-in shapes.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/numbers.h"
#include "graphics/colour.h"
#include "graphics/d3d_drawing.h"
#include "graphics/device.h"
#include "graphics/draw_function_tables.h"
#include "graphics/graphics_call.h"
#include "graphics/matrices.h"

namespace qv {

namespace {

using G = GraphicsState;

// Converts degrees to radians for rotations and the field of view: 90 gives π/2.
double Radians(double degrees) { return degrees * kPi / 180; }

// Switches that are render states: stored, then applied.
template <bool DeviceSwitches::*Field>
void Switch(CallContext& call) {
  // The table below has one instantiation per DeviceSwitches field; the script's truth value is
  // stored and then all render states are re-applied.
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    g.switches.*Field = rc.Truth(0);
    ApplyRenderStates(g);
  });
}

template <bool On>
void SwitchMode(CallContext& call) {
  // SetMode3d already falls back to 2D on failure; this only reports it, on standard error and
  // through the platform's message, both under the game's title.
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    if (SetMode3d(g, On)) return;
    constexpr const char* kFailed = "Failed to use 3D mode.";
    std::fprintf(stderr, "%s: %s\n", rc.game.app_title.c_str(), kFailed);
    rc.game.platform.ShowMessage(rc.game.app_title, kFailed);
  });
}

void SetDepth(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { SetDrawDepth(g, rc.Real(0)); });
}

void SetFog(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    // Argument 1 is converted by ColourArgument, while start and end are stored as given; none of
    // the four takes effect until ApplyRenderStates.
    g.switches.fog = rc.Truth(0);
    g.switches.fog_colour = ColourArgument(rc.Real(1));
    g.switches.fog_start = rc.Real(2);
    g.switches.fog_end = rc.Real(3);
    ApplyRenderStates(g);
  });
}

// The vertex functions: position, then a normal, texture coordinates and a colour with
// alpha when the name says so; argument `first` is the x.
struct VertexParts {
  // Says which optional groups follow the position; they always come in the order normal, texture,
  // colour.
  bool normal, texture, colour;
};

NormalVertex ReadVertex(const RuntimeCall& rc, const G& g, int first, VertexParts parts) {
  // i walks the arguments after x, y and z, and each present group moves it on. For
  // d3d_vertex_normal_texture_color the normal is 3–5, texture 6–7, colour 8 and alpha 9.
  int i = first + 3;
  double n[3] = {0, 0, 0}, uv[2] = {0, 0};
  if (parts.normal) n[0] = rc.Real(i), n[1] = rc.Real(i + 1), n[2] = rc.Real(i + 2), i += 3;
  if (parts.texture) uv[0] = rc.Real(i), uv[1] = rc.Real(i + 1), i += 2;
  // Without a colour group the vertex takes the current draw colour.
  uint32_t colour = g.draw.colour;
  if (parts.colour) colour = ToDeviceColour(ColourArgument(rc.Real(i)), rc.Real(i + 1));
  return LitVertex(rc.Real(first), rc.Real(first + 1), rc.Real(first + 2), n[0], n[1], n[2], colour, uv[0], uv[1]);
}

template <bool Normal, bool Texture, bool Colour>
void Vertex(CallContext& call) {
  // Vertices go to the buffer opened by a primitive begin; without one they are appended to
  // whatever the buffer already holds.
  WithGraphics(call, [](RuntimeCall& rc, G& g) { AddLitVertex(g, ReadVertex(rc, g, 0, {Normal, Texture, Colour})); });
}

void PrimitiveBegin(CallContext& call) {
  // The untextured begin passes −1, the same value a TextureRepeat holds by default.
  WithGraphics(call, [](RuntimeCall& rc, G& g) { BeginLitPrimitive(g, rc.ClampedInt(0), -1); });
}

void PrimitiveBeginTexture(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { BeginLitPrimitive(g, rc.ClampedInt(0), rc.ClampedInt(1)); });
}

void PrimitiveEnd(CallContext& call) {
  WithGraphics(call, [](RuntimeCall&, G& g) { EndLitPrimitive(g); });
}

// Shapes share one argument layout: corners in 0–5, texture in 6, repeats in 7–8. Round shapes add
// `closed` at 9 and steps at 10, and the ellipsoid has its steps at 9.
Corners3D ReadCorners(const RuntimeCall& rc) {
  return {rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3), rc.Real(4), rc.Real(5)};
}
TextureRepeat ReadRepeat(const RuntimeCall& rc) { return {rc.ClampedInt(6), rc.Real(7), rc.Real(8)}; }

template <void (*Shape)(G&, const Corners3D&, const TextureRepeat&)>
void FlatShape(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { Shape(g, ReadCorners(rc), ReadRepeat(rc)); });
}

template <void (*Shape)(G&, const Corners3D&, const TextureRepeat&, bool, int32_t)>
void RoundShape(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    Shape(g, ReadCorners(rc), ReadRepeat(rc), rc.Truth(9), rc.ClampedInt(10));
  });
}

void Ellipsoid(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { DrawEllipsoid(g, ReadCorners(rc), ReadRepeat(rc), rc.ClampedInt(9)); });
}

Vector3 ReadVector(const RuntimeCall& rc, int first) { return {rc.Real(first), rc.Real(first + 1), rc.Real(first + 2)}; }

// The arguments are the eye, the point looked at and the up vector; only the view changes, and the
// projection stays as it was.
void SetProjection(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    g.device.SetTransform(TransformKind::kView, LookAtLH(ReadVector(rc, 0), ReadVector(rc, 3), ReadVector(rc, 6)));
  });
}

void SetProjectionExt(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    g.device.SetTransform(TransformKind::kView, LookAtLH(ReadVector(rc, 0), ReadVector(rc, 3), ReadVector(rc, 6)));
    // Arguments 9–12 are the field of view in degrees, then aspect, near and far.
    g.device.SetTransform(TransformKind::kProjection,
                          PerspectiveFovLH(Radians(rc.Real(9)), rc.Real(10), rc.Real(11), rc.Real(12)));
  });
}

template <bool Perspective>
void SetProjectionRect(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    // Both matrices come from MakeViewProjection with the five arguments; Perspective chooses the
    // kind of projection.
    ViewProjection vp = MakeViewProjection(rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3), rc.Real(4), Perspective);
    g.device.SetTransform(TransformKind::kView, vp.view);
    g.device.SetTransform(TransformKind::kProjection, vp.projection);
  });
}

// The world transforms: `set` replaces the world matrix, `add` applies after it.
using MakeMatrix = Matrix4 (*)(const RuntimeCall& rc);

template <MakeMatrix Make, bool Add>
void Transform(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    const Matrix4 m = Make(rc);
    // Both cases go through SetWorldMatrix, so the stored world matrix and the device stay in
    // step.
    SetWorldMatrix(g, Add ? Multiply(g.d3d.world, m) : m);
  });
}

// Rotations turn by −angle, counter-clockwise on the default camera.
Matrix4 MakeTranslation(const RuntimeCall& rc) { return Translation(rc.Real(0), rc.Real(1), rc.Real(2)); }
Matrix4 MakeScaling(const RuntimeCall& rc) { return Scaling(rc.Real(0), rc.Real(1), rc.Real(2)); }
// The angle is negated after conversion: 90 degrees becomes a rotation by −π/2.
Matrix4 MakeRotationX(const RuntimeCall& rc) { return RotationX(-Radians(rc.Real(0))); }
Matrix4 MakeRotationY(const RuntimeCall& rc) { return RotationY(-Radians(rc.Real(0))); }
Matrix4 MakeRotationZ(const RuntimeCall& rc) { return RotationZ(-Radians(rc.Real(0))); }
// The axis is arguments 0–2 and the angle is argument 3.
Matrix4 MakeRotationAxis(const RuntimeCall& rc) { return RotationAxis(ReadVector(rc, 0), -Radians(rc.Real(3))); }

void TransformIdentity(CallContext& call) {
  WithGraphics(call, [](RuntimeCall&, G& g) { SetWorldMatrix(g, Matrix4::Identity()); });
}

void StackClear(CallContext& call) {
  // Drops the saved matrices only; the current world matrix is untouched.
  WithGraphics(call, [](RuntimeCall&, G& g) { g.d3d.stack.clear(); });
}

void StackEmpty(CallContext& call) {
  // The result is set to 0 before the graphics call and is overwritten only when the lambda runs.
  call.result.SetReal(0);
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(g.d3d.stack.empty() ? 1 : 0); });
}

// The stack operations answer 1 when they could be done.
template <bool (*Op)(G& g)>
void StackOp(CallContext& call) {
  call.result.SetReal(0);
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(Op(g) ? 1 : 0); });
}

bool Push(G& g) {
  // Saves a copy of the current world matrix; at kTransformStackCapacity it answers 0 and saves
  // nothing.
  if (g.d3d.stack.size() >= kTransformStackCapacity) return false;
  g.d3d.stack.push_back(g.d3d.world);
  return true;
}
bool Pop(G& g) {
  if (g.d3d.stack.empty()) return false;
  // Restores the saved matrix to the device through SetWorldMatrix before removing it.
  SetWorldMatrix(g, g.d3d.stack.back());
  g.d3d.stack.pop_back();
  return true;
}
bool Top(G& g) {
  if (g.d3d.stack.empty()) return false;
  // Unlike pop, the entry stays, so the same matrix can be restored again and again.
  SetWorldMatrix(g, g.d3d.stack.back());
  return true;
}
// Removes the top entry without touching the world matrix.
bool Discard(G& g) {
  if (g.d3d.stack.empty()) return false;
  g.d3d.stack.pop_back();
  return true;
}

void SetLightColour(DeviceLight& light, int32_t colour) {
  // Red comes from the low byte, green from the next and blue from the third, each scaled to 0–1:
  // 255 gives red 1, and 65280 gives green 1.
  light.red = float(colour & 255) / 255.0f;
  light.green = float((colour >> 8) & 255) / 255.0f;
  light.blue = float((colour >> 16) & 255) / 255.0f;
}

void LightDirection(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    DeviceLight l;
    // Argument 0 is the light index, 1–3 the direction and 4 the colour; defining a light does not
    // switch it on.
    l.dx = float(rc.Real(1)), l.dy = float(rc.Real(2)), l.dz = float(rc.Real(3));
    SetLightColour(l, ColourArgument(rc.Real(4)));
    DefineLight(g, rc.ClampedInt(0), l);
  });
}

void LightPoint(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    DeviceLight l;
    l.point = true;
    l.x = float(rc.Real(1)), l.y = float(rc.Real(2)), l.z = float(rc.Real(3));
    const double range = rc.Real(4);
    l.range = float(range);
    l.attenuation0 = 1;
    // Linear attenuation is 4/range: a range of 100 gives 0.04, and a range of 0 or less gives 0.
    l.attenuation1 = range > 0 ? float(4 / range) : 0;
    SetLightColour(l, ColourArgument(rc.Real(5)));
    DefineLight(g, rc.ClampedInt(0), l);
  });
}

void LightEnable(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { EnableLight(g, rc.ClampedInt(0), rc.Truth(1)); });
}

// Each entry gives the script name, the argument count and the handler. A count must cover the
// positions its handler reads, as 13 does for d3d_set_projection_ext, which reads arguments 0–12.
constexpr FunctionSpec kD3dFunctions[] = {
    {"d3d_start", 0, SwitchMode<true>},
    {"d3d_end", 0, SwitchMode<false>},
    {"d3d_set_perspective", 1, Switch<&DeviceSwitches::perspective>},
    {"d3d_set_hidden", 1, Switch<&DeviceSwitches::hidden>},
    {"d3d_set_depth", 1, SetDepth},
    {"d3d_set_lighting", 1, Switch<&DeviceSwitches::lighting>},
    {"d3d_set_shading", 1, Switch<&DeviceSwitches::smooth_shading>},
    {"d3d_set_fog", 4, SetFog},
    {"d3d_set_culling", 1, Switch<&DeviceSwitches::culling>},
    {"d3d_primitive_begin", 1, PrimitiveBegin},
    {"d3d_primitive_begin_texture", 2, PrimitiveBeginTexture},
    {"d3d_primitive_end", 0, PrimitiveEnd},
    {"d3d_vertex", 3, Vertex<false, false, false>},
    {"d3d_vertex_color", 5, Vertex<false, false, true>},
    {"d3d_vertex_texture", 5, Vertex<false, true, false>},
    {"d3d_vertex_texture_color", 7, Vertex<false, true, true>},
    {"d3d_vertex_normal", 6, Vertex<true, false, false>},
    {"d3d_vertex_normal_color", 8, Vertex<true, false, true>},
    {"d3d_vertex_normal_texture", 8, Vertex<true, true, false>},
    {"d3d_vertex_normal_texture_color", 10, Vertex<true, true, true>},
    {"d3d_draw_block", 9, FlatShape<DrawBlock>},
    {"d3d_draw_cylinder", 11, RoundShape<DrawCylinder>},
    {"d3d_draw_cone", 11, RoundShape<DrawCone>},
    {"d3d_draw_ellipsoid", 10, Ellipsoid},
    {"d3d_draw_wall", 9, FlatShape<DrawWall>},
    {"d3d_draw_floor", 9, FlatShape<DrawFloor>},
    {"d3d_set_projection", 9, SetProjection},
    {"d3d_set_projection_ext", 13, SetProjectionExt},
    {"d3d_set_projection_ortho", 5, SetProjectionRect<false>},
    {"d3d_set_projection_perspective", 5, SetProjectionRect<true>},
    {"d3d_transform_set_identity", 0, TransformIdentity},
    {"d3d_transform_set_translation", 3, Transform<MakeTranslation, false>},
    {"d3d_transform_set_scaling", 3, Transform<MakeScaling, false>},
    {"d3d_transform_set_rotation_x", 1, Transform<MakeRotationX, false>},
    {"d3d_transform_set_rotation_y", 1, Transform<MakeRotationY, false>},
    {"d3d_transform_set_rotation_z", 1, Transform<MakeRotationZ, false>},
    {"d3d_transform_set_rotation_axis", 4, Transform<MakeRotationAxis, false>},
    {"d3d_transform_add_translation", 3, Transform<MakeTranslation, true>},
    {"d3d_transform_add_scaling", 3, Transform<MakeScaling, true>},
    {"d3d_transform_add_rotation_x", 1, Transform<MakeRotationX, true>},
    {"d3d_transform_add_rotation_y", 1, Transform<MakeRotationY, true>},
    {"d3d_transform_add_rotation_z", 1, Transform<MakeRotationZ, true>},
    {"d3d_transform_add_rotation_axis", 4, Transform<MakeRotationAxis, true>},
    {"d3d_transform_stack_clear", 0, StackClear},
    {"d3d_transform_stack_empty", 0, StackEmpty},
    {"d3d_transform_stack_push", 0, StackOp<Push>},
    {"d3d_transform_stack_pop", 0, StackOp<Pop>},
    {"d3d_transform_stack_top", 0, StackOp<Top>},
    {"d3d_transform_stack_discard", 0, StackOp<Discard>},
    {"d3d_light_define_direction", 5, LightDirection},
    {"d3d_light_define_point", 6, LightPoint},
    {"d3d_light_enable", 2, LightEnable},
};

}  // namespace

void RegisterD3dFunctions(FunctionRegistry& registry) { registry.RegisterTable(kD3dFunctions); }

}  // namespace qv
