/*
 * A render device that draws nothing. It remembers the size, states and viewport it is given, so
 * its getters answer with what was set. It also hands out increasing texture numbers, accepts
 * uploads, reports zero draw calls and never yields pixels. MakeNullRenderDevice returns a new one
 * on each call.
 */
#include "platform/render_device.h"

namespace qv {

namespace {

class NullRenderDevice final : public RenderDevice {
 public:
  bool Renders() const override { return false; }
  bool Reset(int32_t width, int32_t height) override {
    width_ = width;
    height_ = height;
    // Any size is accepted, including zero or negative, and reported back unchanged.
    return true;
  }
  int32_t BackBufferWidth() const override { return width_; }
  int32_t BackBufferHeight() const override { return height_; }
  void SetStates(const RenderStates& states) override { states_ = states; }
  const RenderStates& States() const override { return states_; }
  void SetTransform(TransformKind, const Matrix4&) override {}
  void SetViewport(const DeviceRect& r) override { viewport_ = r; }
  DeviceRect Viewport() const override { return viewport_; }
  void Clear(uint32_t) override {}
  void Draw(PrimitiveKind, const DeviceVertex*, int32_t, DeviceTexture) override {}
  // Numbering starts at 1 because of the pre-increment, so 0 is never handed out. Freed numbers
  // are not reused.
  DeviceTexture CreateTexture(int32_t, int32_t) override { return ++last_texture_; }
  bool UploadTexture(DeviceTexture, int32_t, int32_t, const uint32_t*) override { return true; }
  void FreeTexture(DeviceTexture) override {}
  // Returns false and leaves the vector untouched, so callers can tell that no pixels exist.
  bool ReadPixels(const DeviceRect&, std::vector<uint32_t>&) override { return false; }
  void Present(const DeviceRect&, const DeviceRect&, int32_t) override {}
  int64_t DrawCalls() const override { return 0; }

 private:
  int32_t width_ = 0, height_ = 0;
  RenderStates states_;
  DeviceRect viewport_;
  DeviceTexture last_texture_ = 0;
};

}  // namespace

std::unique_ptr<RenderDevice> MakeNullRenderDevice() { return std::make_unique<NullRenderDevice>(); }

}  // namespace qv
