// The device through the headless backend's offscreen GL: pixels as the games expect them.
#include <gtest/gtest.h>

#include <memory>

#include "graphics/bitmap_ops.h"
#include "graphics/colour.h"
#include "graphics/device.h"
#include "graphics/graphics_state.h"
#include "graphics/quads.h"
#include "graphics/shapes.h"
#include "offscreen_graphics.h"
#include "platform/game_window.h"
#include "platform/gl/blend_mapping.h"
#include "platform/platform.h"

namespace qv {
namespace {

// Pixel reads one back-buffer pixel; the expectations show white coming back as 0xFFFFFF, with no
// top byte.
class DeviceTest : public OffscreenGraphicsTest {
 protected:
  uint32_t Pixel(int32_t x, int32_t y) { return uint32_t(ReadBackBufferPixel(*g_, x, y)); }
};

// Only the pixel at (0,0) is lit. Its right and lower neighbours keep the cleared value 0, so a
// point at the origin is not smeared or shifted by half a pixel.
TEST_F(DeviceTest, APointAtTheOriginLightsTheFirstPixel) {
  DrawPoint(*g_, 0, 0, 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(Pixel(1, 0), 0u);
  EXPECT_EQ(Pixel(0, 1), 0u);
}

// A checkerboard: cells where x+y is odd are white, the others are opaque with x*16 in the low
// byte, so a texel that is off by one shows up. ApplyRenderStates must run after the interpolation
// switch changes, or the new filter never reaches the device. Drawn at (3,5), every texel has to
// land on exactly one pixel under both nearest and linear filtering.
TEST_F(DeviceTest, ASixteenPixelImageMapsTexelsOneToOneWithEitherFilter) {
  TBitmap32 image(16, 16);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x) image.At(x, y) = ((x + y) % 2) ? 0xFFFFFFFFu : 0xFF000000u | uint32_t(x * 16);
  int32_t texture = g_->textures.FromImage(&image);
  ASSERT_GE(texture, 0);
  for (bool linear : {false, true}) {
    g_->switches.interpolation = linear;
    ApplyRenderStates(*g_);
    g_->device.Clear(0xFF000000u);
    DrawTexture(*g_, texture, 3, 5);
    for (int32_t y = 0; y < 16; ++y)
      for (int32_t x = 0; x < 16; ++x)
        ASSERT_EQ(Pixel(x + 3, y + 5), uint32_t(FromDeviceColour(image.At(x, y)))) << x << "," << y << " linear " << linear;
  }
}

// The four red vertex colours are ignored once texture blending is off, so the pixel reads white.
TEST_F(DeviceTest, WithoutTextureBlendingAShapeDrawsWhite) {
  g_->switches.texture_blending = false;
  ApplyRenderStates(*g_);
  const uint32_t red = ToDeviceColour(255, 1);
  DrawRectangle(*g_, 2, 2, 5, 5, {red, red, red, red}, false);
  EXPECT_EQ(Pixel(3, 3), 0xFFFFFFu);
}

// A viewport at (4,4) of size 8x8 covers pixels 4 through 11. The clear colour, which reads back
// as 255, must fill both corners of that square and nothing at (3,4) or (12,12).
TEST_F(DeviceTest, ClearsStayInsideTheViewport) {
  SetViewport(*g_, 4, 4, 8, 8);
  g_->device.Clear(ToDeviceColour(255, 1));
  EXPECT_EQ(Pixel(4, 4), 255u);
  EXPECT_EQ(Pixel(11, 11), 255u);
  EXPECT_EQ(Pixel(3, 4), 0u);
  EXPECT_EQ(Pixel(12, 12), 0u);
}

// Batches are bounded (a software rasteriser slows down on huge draws), so 1000 quads
// take a few draw calls, not one each.
TEST_F(DeviceTest, ManyQuadsWithOneTextureAreFewDrawCalls) {
  TBitmap32 image(4, 4);
  Fill(image, 0xFFFFFFFFu);
  int32_t texture = g_->textures.FromImage(&image);
  // The draw calls made before the loop are subtracted, so only the 1000 quads are counted.
  const int64_t before = g_->device.DrawCalls();
  for (int i = 0; i < 1000; ++i) {
    QuadPlacement p{double(i % 30), double(i / 40), 1, 1, double(i), 255, 0.5};
    DrawTextureExt(*g_, texture, 2, 2, p);
  }
  Pixel(0, 0);  // reading flushes
  EXPECT_LE(g_->device.DrawCalls() - before, 5);
}

// After PresentFrame the back buffer still holds the frame's contents; the green point reads back
// as 0x00FF00.
TEST_F(DeviceTest, TheBackBufferSurvivesPresenting) {
  DrawPoint(*g_, 7, 7, 0xFF00FF00u);
  PresentFrame(*g_);
  EXPECT_EQ(Pixel(7, 7), 0x00FF00u);
}

// The two "Both" source modes set both factors and ignore the destination argument given with
// them. Values the mapping does not know fall back to one for the source and zero for the
// destination.
TEST(BlendMapping, FactorsTheDeviceHasAndThoseItLacks) {
  using F = GenericFactor;
  struct Case {
    int32_t source, destination;
    F expected_source, expected_destination;
  } cases[] = {
      {kBlendSrcAlpha, kBlendInvSrcAlpha, F::kSrcAlpha, F::kInvSrcAlpha},
      {kBlendZero, kBlendInvSrcColour, F::kZero, F::kInvSrcColour},
      {kBlendSrcAlphaSat, kBlendDestColour, F::kSrcAlphaSat, F::kDestColour},
      {kBlendBothSrcAlpha, kBlendOne, F::kSrcAlpha, F::kInvSrcAlpha},     // sets both
      {kBlendBothInvSrcAlpha, kBlendOne, F::kInvSrcAlpha, F::kSrcAlpha},  // sets both
      {0, 99, F::kOne, F::kZero},                                         // unknown: the defaults
  };
  for (const Case& c : cases) {
    auto [s, d] = MapBlendFactors(c.source, c.destination);
    EXPECT_EQ(s, c.expected_source) << c.source;
    EXPECT_EQ(d, c.expected_destination) << c.destination;
  }
}

}  // namespace
}  // namespace qv
