#pragma once
// The fixed-function drawing device the graphics code is written against: render and
// texture-stage states, transforms, a viewport, clears and primitives from vertex
// arrays. Every state set here survives Reset(); the back buffer survives Present().
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/bitmap32.h"

namespace qv {

// Primitive kinds share the numbers the games use (pr_pointlist is 1).
enum class PrimitiveKind : int32_t {
  kPointList = 1,
  kLineList = 2,
  kLineStrip = 3,
  kTriangleList = 4,
  kTriangleStrip = 5,
  kTriangleFan = 6,
};

// Blend factors with the device's numbering; games pass these through unchanged.
enum BlendFactor : int32_t {
  kBlendZero = 1,
  kBlendOne = 2,
  kBlendSrcColour = 3,
  kBlendInvSrcColour = 4,
  kBlendSrcAlpha = 5,
  kBlendInvSrcAlpha = 6,
  kBlendDestAlpha = 7,
  kBlendInvDestAlpha = 8,
  kBlendDestColour = 9,
  kBlendInvDestColour = 10,
  kBlendSrcAlphaSat = 11,
  kBlendBothSrcAlpha = 12,     // source factor only: source alpha, and the destination gets 1 − source alpha
  kBlendBothInvSrcAlpha = 13,  // source factor only: 1 − source alpha, and the destination gets source alpha
};

// Position, colour as 0xAARRGGBB, texture coordinates.
struct DeviceVertex {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

// The lit vertices of 3D drawing, 36 bytes as the device lays them out: position,
// normal, colour as 0xAARRGGBB, texture coordinates.
struct NormalVertex {
  float x, y, z;
  float nx, ny, nz;
  uint32_t colour;
  float u, v;
};

// A light in world space. Point lights reach `range`, weakened by
// 1 / (attenuation0 + attenuation1 × distance); directional ones shine along `direction`.
struct DeviceLight {
  bool point = false;
  float x = 0, y = 0, z = 0;                 // position of a point light
  float dx = 0, dy = 0, dz = 0;              // direction of a directional light
  float red = 0, green = 0, blue = 0;        // diffuse colour, 0 … 1
  float range = 0, attenuation0 = 0, attenuation1 = 0;
};
inline constexpr size_t kMostActiveLights = 8;

// Row-vector matrices: a point p maps to p × m, m[row][column].
struct Matrix4 {
  std::array<std::array<double, 4>, 4> m{};
  static Matrix4 Identity() {
    Matrix4 r;
    for (int i = 0; i < 4; ++i) r.m[size_t(i)][size_t(i)] = 1;
    return r;
  }
};

inline Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 r;
  for (size_t i = 0; i < 4; ++i)
    for (size_t j = 0; j < 4; ++j) {
      double s = 0;
      for (size_t k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

enum class TransformKind { kWorld, kView, kProjection };

struct DeviceRect {
  int32_t x = 0, y = 0, width = 0, height = 0;
};

struct RenderStates {
  int32_t source_blend = kBlendSrcAlpha;
  int32_t destination_blend = kBlendInvSrcAlpha;
  bool alpha_blend = true;
  bool linear_filter = true;      // texture interpolation
  bool modulate = true;           // texture colour × vertex colour; else the texture alone
  bool wrap = false;              // texture addressing repeats instead of clamping
  bool depth_test = false;        // compare less-or-equal and write the depth buffer
  bool alpha_test = false;        // fully transparent pixels are dropped (and write no depth)
  bool cull_ccw = false;          // triangles counter-clockwise on the screen are dropped
  bool lighting = false;          // vertex colours lit by the active lights through their normals
  bool flat_shading = false;      // a triangle takes its first vertex's colour
  bool fog = false;               // linear fog by distance from the camera
  uint32_t fog_colour = 0;        // 0xRRGGBB
  float fog_start = 0, fog_end = 0;
  bool operator==(const RenderStates&) const = default;
};

using DeviceTexture = int32_t;  // 0 is no texture
inline constexpr DeviceTexture kNoDeviceTexture = 0;

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  // False when this device draws nothing (no graphics available).
  virtual bool Renders() const = 0;
  // (Re)makes the back buffer of this size, cleared to black; states are re-applied.
  virtual bool Reset(int32_t width, int32_t height) = 0;
  virtual int32_t BackBufferWidth() const = 0;
  virtual int32_t BackBufferHeight() const = 0;

  virtual void SetStates(const RenderStates& states) = 0;
  virtual const RenderStates& States() const = 0;
  virtual void SetTransform(TransformKind kind, const Matrix4& m) = 0;
  virtual void SetViewport(const DeviceRect& r) = 0;
  virtual DeviceRect Viewport() const = 0;
  // Fills the viewport with the colour (0xAARRGGBB).
  virtual void Clear(uint32_t colour) = 0;
  virtual void Draw(PrimitiveKind kind, const DeviceVertex* vertices, int32_t count, DeviceTexture texture) = 0;
  // Lit vertices; 2D vertices have no normal and so take no light.
  virtual void DrawNormal(PrimitiveKind, const NormalVertex*, int32_t, DeviceTexture) {}
  // Fills the viewport of the depth buffer with the farthest depth.
  virtual void ClearDepth() {}
  // The lights in use with lighting on; only the first kMostActiveLights count.
  virtual void SetLights(const std::vector<DeviceLight>&) {}

  // Textures hold 0xAARRGGBB pixels; sizes are what the caller asks for.
  virtual DeviceTexture CreateTexture(int32_t width, int32_t height) = 0;
  // The largest side a texture may have on this device.
  virtual int32_t MaxTextureSize() const { return kMaxPictureSide; }
  virtual bool UploadTexture(DeviceTexture t, int32_t width, int32_t height, const uint32_t* pixels) = 0;
  virtual void FreeTexture(DeviceTexture t) = 0;

  // Rows top to bottom of the back buffer rectangle, alpha as stored (255 on the back buffer).
  virtual bool ReadPixels(const DeviceRect& r, std::vector<uint32_t>& out) = 0;

  // Render targets. Drawing and clears go to the texture, or to the back buffer for
  // kNoDeviceTexture; a depth buffer is attached only when `depth` is set (a texture's
  // holds anything until cleared). A device without targets keeps the back buffer.
  virtual bool SetRenderTarget(DeviceTexture target, bool depth) { return target == kNoDeviceTexture && !depth; }
  virtual DeviceTexture RenderTarget() const { return kNoDeviceTexture; }
  // Whether the current target has a depth buffer attached.
  virtual bool DepthAttached() const { return false; }
  // Copies the rectangle `r` of `source` to (x, y) of `dest`; both may be the same texture.
  virtual bool CopyTexture(DeviceTexture, int32_t, int32_t, DeviceTexture, const DeviceRect&) { return false; }
  // Rows top to bottom of a texture's rectangle, alpha included.
  virtual bool ReadTexturePixels(DeviceTexture, const DeviceRect&, std::vector<uint32_t>&) { return false; }
  // Shows the back buffer's `source` rectangle in the window's `target` rectangle over
  // a window filled with `window_colour` (0xRRGGBB as the game gives it).
  virtual void Present(const DeviceRect& source, const DeviceRect& target, int32_t window_colour) = 0;
  // GL calls made so far (for tests of batching).
  virtual int64_t DrawCalls() const = 0;
};

// Draws nothing and reads nothing; for machines without any GL.
std::unique_ptr<RenderDevice> MakeNullRenderDevice();

}  // namespace qv
