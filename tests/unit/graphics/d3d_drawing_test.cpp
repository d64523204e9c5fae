// 3D mode on the offscreen device: its switches, lights, the lit primitive buffer.
#include <gtest/gtest.h>

#include <climits>

#include "graphics/colour.h"
#include "graphics/d3d_drawing.h"
#include "graphics/device.h"
#include "graphics/shapes.h"
#include "offscreen_graphics.h"

namespace qv {
namespace {

class D3dDrawingTest : public OffscreenGraphicsTest {
 protected:
  uint32_t Pixel(int32_t x, int32_t y) { return uint32_t(ReadBackBufferPixel(*g_, x, y)); }
  void Square(double depth, int32_t colour) {
    SetDrawDepth(*g_, depth);
    const uint32_t c = ToDeviceColour(colour, 1);
    DrawRectangle(*g_, 4, 4, 20, 20, {c, c, c, c}, false);
  }
};

TEST_F(D3dDrawingTest, TheDepthIsLimitedIn3dModeAndZeroOutside) {
  SetDrawDepth(*g_, 50);
  EXPECT_EQ(g_->draw.depth, 0);
  ASSERT_TRUE(SetMode3d(*g_, true));
  const std::pair<double, double> cases[] = {{20000, 16000}, {-20000, -16000}, {12.5, 12.5}};
  for (auto [asked, got] : cases) {
    SetDrawDepth(*g_, asked);
    EXPECT_EQ(g_->draw.depth, got) << asked;
  }
  ASSERT_TRUE(SetMode3d(*g_, false));
  EXPECT_EQ(g_->draw.depth, 0);
}

TEST_F(D3dDrawingTest, HiddenSurfacesStayHiddenOnlyIn3dMode) {
  const int32_t red = 255, blue = 0xFF0000;
  Square(-10, blue);
  Square(10, red);
  EXPECT_EQ(Pixel(8, 8), uint32_t(red)) << "2D draws in order";
  ASSERT_TRUE(SetMode3d(*g_, true));
  SetViewProjection(*g_, 0, 0, 32, 32, 0);
  g_->device.ClearDepth();
  Square(-10, blue);
  Square(10, red);
  EXPECT_EQ(Pixel(8, 8), uint32_t(blue)) << "the nearer square stays";
  g_->switches.hidden = false;
  ApplyRenderStates(*g_);
  Square(10, red);
  EXPECT_EQ(Pixel(8, 8), uint32_t(red));
}

TEST_F(D3dDrawingTest, AtMostEightLightsAreOnWhateverTheirIndices) {
  const int32_t indices[] = {INT32_MIN, -1, 0, 7, 8, 1000, INT32_MAX, 3, 4};
  for (int32_t i : indices) EnableLight(*g_, i, true);
  ASSERT_EQ(g_->d3d.enabled.size(), 8u);
  EXPECT_EQ(g_->d3d.enabled.back(), 3);
  EXPECT_EQ(g_->d3d.lights.count(4), 0u) << "the ninth stays off";
  EnableLight(*g_, INT32_MIN, false);
  EnableLight(*g_, 4, true);
  EXPECT_EQ(g_->d3d.enabled.back(), 4);
  EXPECT_EQ(g_->d3d.lights[4].blue, 1.0f) << "undefined lights shine white";
}

TEST_F(D3dDrawingTest, ThePrimitiveBufferIgnoresVerticesBeyondItsCapacity) {
  BeginLitPrimitive(*g_, 4, -1);
  for (int32_t i = 0; i < kLitPrimitiveCapacity + 10; ++i) AddLitVertex(*g_, LitVertex(i, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(g_->d3d.primitive.vertices.size(), size_t(kLitPrimitiveCapacity));
  EXPECT_EQ(g_->d3d.primitive.vertices.back().x, float(kLitPrimitiveCapacity - 1));
  EndLitPrimitive(*g_);
}

TEST_F(D3dDrawingTest, LightingDarkensVerticesWithoutNormalsAndLightsThoseFacingTheLight) {
  ASSERT_TRUE(SetMode3d(*g_, true));
  g_->switches.lighting = true;
  ApplyRenderStates(*g_);
  DeviceLight light;
  light.dz = 1;  // shining into the screen, onto faces turned towards the camera
  light.red = light.green = light.blue = 1;
  DefineLight(*g_, 5, light);
  EnableLight(*g_, 5, true);
  SetViewProjection(*g_, 0, 0, 32, 32, 0);
  g_->draw.colour = ToDeviceColour(0xFFFFFF, 1);
  DrawWall(*g_, {2, 10, -5, 14, 10, 5}, {});    // faces -y: unlit
  DrawFloor(*g_, {18, 2, 0, 30, 30, 0}, {});     // faces +z: away from the light
  const double n[3] = {0, 0, -1};
  BeginLitPrimitive(*g_, 6, -1);
  for (auto [x, y] : {std::pair{4, 20}, {14, 20}, {14, 30}, {4, 30}})
    AddLitVertex(*g_, LitVertex(x, y, 0, n[0], n[1], n[2], g_->draw.colour, 0, 0));
  EndLitPrimitive(*g_);
  EXPECT_EQ(Pixel(8, 25), 0xFFFFFFu);
  EXPECT_EQ(Pixel(24, 16), 0u);
}

}  // namespace
}  // namespace qv
