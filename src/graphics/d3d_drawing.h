#pragma once
// 3D mode: switching it, the world matrix, lights, lit primitives, the built-in shapes
// and replaying models.
#include <cstdint>

#include "platform/render_device.h"

namespace qv {

struct GraphicsState;
struct Model3D;

// Resets the device into or out of 3D mode. When that reset fails the mode ends up off
// (reset once more) and the result is false.
bool SetMode3d(GraphicsState& g, bool on);
// The depth of 2D drawing: 0 outside 3D mode, else limited to −16000 … 16000.
void SetDrawDepth(GraphicsState& g, double depth);
void SetWorldMatrix(GraphicsState& g, const Matrix4& m);
void DefineLight(GraphicsState& g, int32_t index, const DeviceLight& light);
void EnableLight(GraphicsState& g, int32_t index, bool on);

void BeginLitPrimitive(GraphicsState& g, int32_t kind, int32_t texture);
// Ignored once the buffer is full.
void AddLitVertex(GraphicsState& g, const NormalVertex& v);
void EndLitPrimitive(GraphicsState& g);
NormalVertex LitVertex(double x, double y, double z, double nx, double ny, double nz, uint32_t colour, double u,
                       double v);

// Two opposite corners, and how a shape spreads its texture.
struct Corners3D {
  double x1, y1, z1, x2, y2, z2;
};
struct TextureRepeat {
  int32_t texture = -1;
  double horizontal = 1, vertical = 1;
};

void DrawBlock(GraphicsState& g, const Corners3D& c, const TextureRepeat& t);
void DrawCylinder(GraphicsState& g, const Corners3D& c, const TextureRepeat& t, bool closed, int32_t steps);
void DrawCone(GraphicsState& g, const Corners3D& c, const TextureRepeat& t, bool closed, int32_t steps);
void DrawEllipsoid(GraphicsState& g, const Corners3D& c, const TextureRepeat& t, int32_t steps);
void DrawWall(GraphicsState& g, const Corners3D& c, const TextureRepeat& t);
void DrawFloor(GraphicsState& g, const Corners3D& c, const TextureRepeat& t);

// Replays the model's commands moved by (x, y, z), its shapes and primitives with `texture`.
void DrawModel(GraphicsState& g, const Model3D& model, double x, double y, double z, int32_t texture);

}  // namespace qv
