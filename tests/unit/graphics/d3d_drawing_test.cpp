// 3D mode on the offscreen device: its switches, lights, shading, the lit primitive
// buffer, surfaces as targets, and a device that cannot be reset into 3D mode.
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <utility>

#include "graphics/colour.h"
#include "graphics/d3d_drawing.h"
#include "graphics/device.h"
#include "graphics/shapes.h"
#include "graphics/surfaces.h"
#include "offscreen_graphics.h"

namespace qv {
namespace {

class D3dDrawingTest : public OffscreenGraphicsTest {
 protected:
  // The back buffer pixel is returned as the device reads it, not converted to script layout.
  uint32_t Pixel(int32_t x, int32_t y) { return uint32_t(ReadBackBufferPixel(*g_, x, y)); }
  // The square covers 4 to 20 on both axes at the given draw depth, so depth tests apply to it in
  // 3D mode.
  void Square(double depth, int32_t colour) {
    SetDrawDepth(*g_, depth);
    const uint32_t c = ToDeviceColour(colour, 1);
    DrawRectangle(*g_, 4, 4, 20, 20, {c, c, c, c}, false);
  }
  // Kinds 5 and 6 are a strip and a fan. Each corner takes the next colour and has a zero normal.
  // colours needs at least as many entries as corners.
  void Primitive(int32_t kind, std::initializer_list<std::pair<int32_t, int32_t>> corners,
                 std::initializer_list<int32_t> colours) {
    BeginLitPrimitive(*g_, kind, -1);
    auto colour = colours.begin();
    for (auto [x, y] : corners) AddLitVertex(*g_, LitVertex(x, y, 0, 0, 0, 0, ToDeviceColour(*colour++, 1), 0, 0));
    EndLitPrimitive(*g_);
  }
  // Setting the field alone does not reach the device; ApplyRenderStates has to follow.
  void Switch(bool DeviceSwitches::*field, bool on) {
    g_->switches.*field = on;
    ApplyRenderStates(*g_);
  }
};

constexpr int32_t kRed = 255, kGreen = 0xFF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF;

TEST_F(D3dDrawingTest, TheDepthIsLimitedIn3dModeAndZeroOutside) {
  SetDrawDepth(*g_, 50);
  // Outside 3D mode the depth asked for is replaced by 0.
  EXPECT_EQ(g_->draw.depth, 0);
  ASSERT_TRUE(SetMode3d(*g_, true));
  // In 3D mode the depth is limited to plus or minus 16000.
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
  // In 2D the square drawn last wins whatever its depth.
  EXPECT_EQ(Pixel(8, 8), uint32_t(red)) << "2D draws in order";
  ASSERT_TRUE(SetMode3d(*g_, true));
  SetViewProjection(*g_, 0, 0, 32, 32, 0);
  // The depth buffer is cleared so nothing drawn earlier can hide the squares.
  g_->device.ClearDepth();
  Square(-10, blue);
  Square(10, red);
  EXPECT_EQ(Pixel(8, 8), uint32_t(blue)) << "the nearer square stays";
  // With hidden off, the depth test stops and the later red square covers the nearer blue one.
  g_->switches.hidden = false;
  ApplyRenderStates(*g_);
  Square(10, red);
  EXPECT_EQ(Pixel(8, 8), uint32_t(red));
}

TEST_F(D3dDrawingTest, AtMostEightLightsAreOnWhateverTheirIndices) {
  // The first eight indices are enabled in order, whatever their value, so 3 is the last enabled
  // and 4, the ninth, stays off.
  const int32_t indices[] = {INT32_MIN, -1, 0, 7, 8, 1000, INT32_MAX, 3, 4};
  for (int32_t i : indices) EnableLight(*g_, i, true);
  ASSERT_EQ(g_->d3d.enabled.size(), 8u);
  EXPECT_EQ(g_->d3d.enabled.back(), 3);
  EXPECT_EQ(g_->d3d.lights.count(4), 0u) << "the ninth stays off";
  // Turning one light off frees a slot for light 4.
  EnableLight(*g_, INT32_MIN, false);
  EnableLight(*g_, 4, true);
  EXPECT_EQ(g_->d3d.enabled.back(), 4);
  EXPECT_EQ(g_->d3d.lights[4].blue, 1.0f) << "undefined lights shine white";
}

TEST_F(D3dDrawingTest, ThePrimitiveBufferIgnoresVerticesBeyondItsCapacity) {
  BeginLitPrimitive(*g_, 4, -1);
  // Ten vertices beyond the capacity are dropped, so the last one kept has x equal to the capacity
  // minus 1.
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
  // The wall faces -y and gets no light. The floor faces +z, away from the light, and stays black
  // at (24, 16).
  DrawWall(*g_, {2, 10, -5, 14, 10, 5}, {});    // faces -y: unlit
  DrawFloor(*g_, {18, 2, 0, 30, 30, 0}, {});     // faces +z: away from the light
  // A normal of -z faces the light, so the square drawn with it comes out full white.
  const double n[3] = {0, 0, -1};
  BeginLitPrimitive(*g_, 6, -1);
  for (auto [x, y] : {std::pair{4, 20}, {14, 20}, {14, 30}, {4, 30}})
    AddLitVertex(*g_, LitVertex(x, y, 0, n[0], n[1], n[2], g_->draw.colour, 0, 0));
  EndLitPrimitive(*g_);
  EXPECT_EQ(Pixel(8, 25), 0xFFFFFFu);
  EXPECT_EQ(Pixel(24, 16), 0u);
}

TEST_F(D3dDrawingTest, FlatShadingTakesTheColourOfEachTrianglesFirstCornerAsTheDeviceOrdersThem) {
  Switch(&DeviceSwitches::smooth_shading, false);
  // A fan's triangles start at their outer corner: (1, 2, 0), then (2, 3, 0).
  Primitive(6, {{2, 2}, {30, 2}, {30, 30}, {2, 30}}, {kRed, kGreen, kBlue, kWhite});
  EXPECT_EQ(Pixel(22, 8), uint32_t(kGreen));
  EXPECT_EQ(Pixel(8, 22), uint32_t(kBlue));
  // A strip's at their oldest corner: (0, 1, 2), then (1, 3, 2).
  g_->device.Clear(0xFF000000u);
  Primitive(5, {{2, 2}, {2, 30}, {30, 2}, {30, 30}}, {kRed, kGreen, kBlue, kWhite});
  EXPECT_EQ(Pixel(8, 8), uint32_t(kRed));
  EXPECT_EQ(Pixel(24, 24), uint32_t(kGreen));
  Switch(&DeviceSwitches::smooth_shading, true);
  // With smooth shading the centre is a blend, neither pure red nor pure blue.
  Primitive(6, {{2, 2}, {30, 2}, {30, 30}, {2, 30}}, {kRed, kRed, kBlue, kBlue});
  EXPECT_NE(Pixel(16, 16), uint32_t(kRed));
  EXPECT_NE(Pixel(16, 16), uint32_t(kBlue));
}

TEST_F(D3dDrawingTest, WithLightingOnVerticesWithoutNormalsTakeNeitherLightNorAmbient) {
  ASSERT_TRUE(SetMode3d(*g_, true));
  SetViewProjection(*g_, 0, 0, 32, 32, 0);
  g_->device.ClearDepth();
  Switch(&DeviceSwitches::lighting, true);
  DeviceLight light;
  light.dz = 1;
  light.red = light.green = light.blue = 1;
  DefineLight(*g_, 0, light);
  EnableLight(*g_, 0, true);
  // A blue background makes sure a black pixel means something was drawn there.
  g_->device.Clear(ToDeviceColour(kBlue, 1));
  Primitive(6, {{2, 2}, {14, 2}, {14, 14}, {2, 14}}, {kWhite, kWhite, kWhite, kWhite});
  Square(0, kWhite);  // 2D drawing has no normals either
  // Without normals a vertex gets neither the light nor ambient colour, so both shapes come out
  // black.
  EXPECT_EQ(Pixel(6, 6), 0u);
  EXPECT_EQ(Pixel(18, 18), 0u);
  Switch(&DeviceSwitches::lighting, false);
  Square(0, kWhite);
  EXPECT_EQ(Pixel(18, 18), uint32_t(kWhite));
}

TEST_F(D3dDrawingTest, SurfacesHideSurfacesIn3dModeAndStartEachTargetWithAFreshDepth) {
  // A surface made in 2D mode gets no depth buffer as a target.
  const int32_t flat = CreateSurface(*g_, 32, 32);
  ASSERT_TRUE(SetSurfaceTarget(*g_, flat));
  EXPECT_FALSE(g_->device.DepthAttached()) << "2D surfaces need none";
  ResetSurfaceTarget(*g_);
  ASSERT_TRUE(SetMode3d(*g_, true));
  const int32_t s = CreateSurface(*g_, 32, 32);
  ASSERT_TRUE(SetSurfaceTarget(*g_, s));
  EXPECT_TRUE(g_->device.DepthAttached());
  Square(-10, kBlue);
  Square(10, kRed);
  ResetSurfaceTarget(*g_);
  // SurfacePixel gives the colour in script layout, so it compares with kBlue.
  EXPECT_EQ(SurfacePixel(*g_, s, 12, 12), kBlue) << "the nearer square stays";
  // After going back to the back buffer in 3D mode, depth is still attached.
  EXPECT_TRUE(g_->device.DepthAttached());
  ASSERT_TRUE(SetSurfaceTarget(*g_, s));
  // The new target starts with a fresh depth, so green at depth 10 covers the blue drawn at -10
  // before.
  Square(10, kGreen);
  ResetSurfaceTarget(*g_);
  EXPECT_EQ(SurfacePixel(*g_, s, 12, 12), kGreen) << "the depth of the last drawing is gone";
}

TEST_F(D3dDrawingTest, ADeviceThatCannotBeResetIntoOrOutOf3dModeEndsOutOfIt) {
  // A back buffer larger than any the device can make.
  g_->switches.used_w = 1 << 20;
  // The reset into 3D mode fails, and the mode stays off, so depth is still forced to 0.
  EXPECT_FALSE(SetMode3d(*g_, true));
  EXPECT_FALSE(g_->switches.mode_3d);
  SetDrawDepth(*g_, 40);
  EXPECT_EQ(g_->draw.depth, 0);
  g_->switches.used_w = 32;
  ASSERT_TRUE(SetMode3d(*g_, true));
  g_->switches.used_w = 1 << 20;
  // A failed reset out of 3D mode also ends with the mode off.
  EXPECT_FALSE(SetMode3d(*g_, false));
  EXPECT_FALSE(g_->switches.mode_3d);
  // A device that can be reset again draws again.
  g_->switches.used_w = 32;
  ASSERT_TRUE(ResetDevice(*g_));
  Square(0, kGreen);
  EXPECT_EQ(Pixel(8, 8), uint32_t(kGreen));
}

}  // namespace
}  // namespace qv
