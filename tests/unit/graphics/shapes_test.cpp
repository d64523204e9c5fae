/*
 * Tests the vertex lists that the shape functions build, without a real device. RecordingDevice
 * replaces drawing: each Draw call overwrites the stored primitive kind and vertex copy, and every
 * other method is a no-op or a fixed value. ShapesTest wires that device and a headless platform
 * window into a GraphicsState, so each test calls a shape function and then inspects what the
 * device last received.
 */
#include <gtest/gtest.h>

#include <memory>

#include "graphics/graphics_state.h"
#include "graphics/shapes.h"
#include "platform/game_window.h"
#include "platform/platform.h"

namespace qv {
namespace {

// Keeps the last primitive instead of drawing it.
class RecordingDevice final : public RenderDevice {
 public:
  bool Renders() const override { return false; }
  bool Reset(int32_t, int32_t) override { return true; }
  int32_t BackBufferWidth() const override { return 0; }
  int32_t BackBufferHeight() const override { return 0; }
  void SetStates(const RenderStates& s) override { states = s; }
  const RenderStates& States() const override { return states; }
  void SetTransform(TransformKind, const Matrix4&) override {}
  void SetViewport(const DeviceRect&) override {}
  DeviceRect Viewport() const override { return {}; }
  void Clear(uint32_t) override {}
  // Only the last draw is kept; each call replaces the kind and all vertices.
  void Draw(PrimitiveKind k, const DeviceVertex* v, int32_t n, DeviceTexture) override {
    kind = k;
    vertices.assign(v, v + n);
  }
  DeviceTexture CreateTexture(int32_t, int32_t) override { return 1; }
  bool UploadTexture(DeviceTexture, int32_t, int32_t, const uint32_t*) override { return true; }
  void FreeTexture(DeviceTexture) override {}
  bool ReadPixels(const DeviceRect&, std::vector<uint32_t>&) override { return false; }
  void Present(const DeviceRect&, const DeviceRect&, int32_t) override {}
  int64_t DrawCalls() const override { return 0; }

  RenderStates states;
  PrimitiveKind kind = PrimitiveKind::kPointList;
  std::vector<DeviceVertex> vertices;
};

// platform_ and device_ are declared before g_, so they exist by the time g_ is built from
// references to them.
class ShapesTest : public ::testing::Test {
 protected:
  std::unique_ptr<Platform> platform_ = MakeHeadlessPlatform();
  RecordingDevice device_;
  GraphicsState g_{platform_->Window(), device_};
};

TEST_F(ShapesTest, CirclePrecisionIsAMultipleOfFourWithinLimits) {
  struct Case {
    double asked;
    int32_t got;
  } cases[] = {{3, 4}, {30, 28}, {100, 64}, {24, 24}, {-5, 4}};
  for (const Case& c : cases) {
    SetCirclePrecision(g_, c.asked);
    EXPECT_EQ(g_.draw.circle_precision, c.got) << c.asked;
    EXPECT_EQ(g_.draw.cos_table.size(), size_t(c.got) + 1);
  }
}

TEST_F(ShapesTest, OutlinesCloseTheirRing) {
  SetCirclePrecision(g_, 8);
  // At precision 8, the outline is a line strip of 9 vertices whose last vertex repeats the first,
  // closing the ring.
  DrawEllipse(g_, 0, 0, 20, 10, 1, 1, true);
  ASSERT_EQ(device_.kind, PrimitiveKind::kLineStrip);
  ASSERT_EQ(device_.vertices.size(), 9u);  // 8 lines
  EXPECT_NEAR(device_.vertices.front().x, device_.vertices.back().x, 1e-4);
  EXPECT_NEAR(device_.vertices.front().y, device_.vertices.back().y, 1e-4);

  DrawRoundRect(g_, 0, 0, 40, 30, 1, 1, true);
  ASSERT_EQ(device_.kind, PrimitiveKind::kLineStrip);
  EXPECT_EQ(device_.vertices.size(), 8u + 5);  // precision + 4 edge points, the first again
  EXPECT_EQ(device_.vertices.front().x, device_.vertices.back().x);
}

TEST_F(ShapesTest, RectanglesReachPastWholeFarEdges) {
  const uint32_t c[4] = {1, 2, 3, 4};
  // Corners given as (20,20) to (10,10) come out ordered from 10. The whole far edge reaches to
  // 20.01, and the corners keep their own colours: vertex 1 has the second colour. The outline has
  // 5 vertices.
  DrawRectangle(g_, 20, 20, 10, 10, c, true);
  ASSERT_EQ(device_.vertices.size(), 5u);
  EXPECT_FLOAT_EQ(device_.vertices[0].x, 10);
  EXPECT_FLOAT_EQ(device_.vertices[2].x, 20.01f);
  EXPECT_FLOAT_EQ(device_.vertices[2].y, 20.01f);
  EXPECT_EQ(device_.vertices[1].colour, 2u);
  DrawRectangle(g_, 0, 0, 5.5, 5.5, c, false);
  EXPECT_FLOAT_EQ(device_.vertices[2].x, 5.5f);  // not whole: unchanged
}

TEST_F(ShapesTest, ZeroLengthLinesAndArrowsDrawNothing) {
  // Cleared first, so any vertex from either call would show up.
  device_.vertices.clear();
  DrawLineWidth(g_, 5, 5, 5, 5, 3, 1, 1);
  DrawArrow(g_, 5, 5, 5, 5, 10, 1);
  EXPECT_TRUE(device_.vertices.empty());
}

}  // namespace
}  // namespace qv
