// Surfaces on the headless backend's offscreen GL: sizes, targets, read-back, copies,
// the depth buffer given back to the back buffer, and device resets.
#include <gtest/gtest.h>

#include <memory>

#include "graphics/colour.h"
#include "graphics/device.h"
#include "graphics/graphics_state.h"
#include "graphics/shapes.h"
#include "graphics/surfaces.h"
#include "offscreen_graphics.h"

namespace qv {
namespace {

class SurfacesTest : public OffscreenGraphicsTest {
 protected:
  void Fill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
    const uint32_t c = ToDeviceColour(colour, 1);
    const uint32_t corners[4] = {c, c, c, c};
    DrawRectangle(*g_, x1, y1, x2, y2, corners, false);
  }
};

TEST_F(SurfacesTest, SizesOutsideOneToTheLargestTextureGiveMinusOne) {
  const int32_t largest = g_->device.MaxTextureSize();
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 5}, {largest + 1, 5}, {5, largest + 1}})
    EXPECT_EQ(CreateSurface(*g_, w, h), -1) << w << "x" << h;
  EXPECT_EQ(CreateSurface(*g_, 1, 1), 0);
  EXPECT_EQ(CreateSurface(*g_, 3, 2), 1);
  FreeSurface(*g_, 0);
  EXPECT_EQ(CreateSurface(*g_, 7, 7), 0);  // ids are reused
}

TEST_F(SurfacesTest, DrawingLandsInTheSurfaceInItsOwnCoordinatesAndReadsBack) {
  const int32_t s = CreateSurface(*g_, 10, 6);
  SetViewport(*g_, 4, 4, 8, 8);  // whatever was mapped before
  ASSERT_TRUE(SetSurfaceTarget(*g_, s));
  EXPECT_TRUE(SetSurfaceTarget(*g_, s));
  Fill(0, 0, 2, 1, 255);
  ASSERT_TRUE(ResetSurfaceTarget(*g_));
  EXPECT_FALSE(ResetSurfaceTarget(*g_));
  EXPECT_EQ(SurfacePixel(*g_, s, 0, 0), 255);
  EXPECT_EQ(SurfacePixel(*g_, s, 2, 1), 255);
  EXPECT_EQ(SurfacePixel(*g_, s, 3, 1), 0);
  EXPECT_EQ(ReadBackBufferPixel(*g_, 0, 0), 0);  // the back buffer saw nothing
  std::optional<TBitmap32> all = ReadSurface(*g_, s, -5, -5, 100, 100);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->width, 10);
  EXPECT_EQ(all->height, 6);
  EXPECT_EQ(all->At(0, 0), 0xFFFF0000u);
  EXPECT_EQ(all->At(9, 5), 0u);  // a new surface is transparent black
  EXPECT_FALSE(ReadSurface(*g_, s, 10, 0, 1, 1));
}

TEST_F(SurfacesTest, PixelsOutsideTheSurfaceAreZero) {
  const int32_t s = CreateSurface(*g_, 4, 4);
  SetSurfaceTarget(*g_, s);
  g_->device.Clear(ToDeviceColour(0x123456, 1));
  ResetSurfaceTarget(*g_);
  EXPECT_EQ(SurfacePixel(*g_, s, 0, 0), 0x123456);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 4}, {-100, -100}})
    EXPECT_EQ(SurfacePixel(*g_, s, x, y), 0) << x << "," << y;
  EXPECT_EQ(SurfacePixel(*g_, 9, 0, 0), 0);
}

TEST_F(SurfacesTest, TheBackBufferGetsItsDepthBufferBackAfterASurface) {
  EXPECT_TRUE(g_->device.DepthAttached());
  const int32_t s = CreateSurface(*g_, 8, 8);
  ASSERT_TRUE(SetSurfaceTarget(*g_, s));
  EXPECT_FALSE(g_->device.DepthAttached());
  ResetSurfaceTarget(*g_);
  EXPECT_TRUE(g_->device.DepthAttached());
  // Freeing the target also goes back to the back buffer with its depth buffer.
  SetSurfaceTarget(*g_, s);
  FreeSurface(*g_, s);
  EXPECT_EQ(g_->surfaces.target, -1);
  EXPECT_EQ(g_->device.RenderTarget(), kNoDeviceTexture);
  EXPECT_TRUE(g_->device.DepthAttached());
}

TEST_F(SurfacesTest, AnotherTargetRestoresTheBackBufferFirst) {
  const int32_t a = CreateSurface(*g_, 4, 4), b = CreateSurface(*g_, 4, 4);
  SetSurfaceTarget(*g_, a);
  SetSurfaceTarget(*g_, b);
  Fill(0, 0, 3, 3, 65280);
  ResetSurfaceTarget(*g_);
  EXPECT_EQ(SurfacePixel(*g_, a, 1, 1), 0);
  EXPECT_EQ(SurfacePixel(*g_, b, 1, 1), 65280);
}

TEST_F(SurfacesTest, CopiesAreClippedToBothSurfaces) {
  const int32_t src = CreateSurface(*g_, 8, 8), dest = CreateSurface(*g_, 6, 6);
  SetSurfaceTarget(*g_, src);
  for (int32_t x = 0; x < 8; ++x) Fill(x, 0, x, 7, x * 30);  // column x holds red x × 30
  ResetSurfaceTarget(*g_);
  // A negative source x moves the destination right and narrows the copy.
  CopySurfacePart(*g_, dest, 1, 0, src, -2, 0, 5, 8);
  EXPECT_EQ(SurfacePixel(*g_, dest, 2, 0), 0);
  EXPECT_EQ(SurfacePixel(*g_, dest, 3, 0), 0);
  EXPECT_EQ(SurfacePixel(*g_, dest, 4, 5), 30);
  EXPECT_EQ(SurfacePixel(*g_, dest, 5, 5), 60);
  EXPECT_EQ(SurfacePixel(*g_, dest, 4, 6), 0);  // outside dest: nothing
  // A copy within one surface, and one that ends up empty.
  CopySurfacePart(*g_, src, 0, 0, src, 6, 0, 2, 8);
  EXPECT_EQ(SurfacePixel(*g_, src, 0, 3), 180);
  EXPECT_EQ(SurfacePixel(*g_, src, 1, 3), 210);
  CopySurfacePart(*g_, src, 8, 0, src, 0, 0, 2, 2);
  EXPECT_EQ(SurfacePixel(*g_, src, 7, 0), 210);
}

TEST_F(SurfacesTest, ADeviceResetFreesEverySurface) {
  g_->before_reset.push_back([this] { FreeAllSurfaces(*g_); });
  const int32_t s = CreateSurface(*g_, 4, 4);
  SetSurfaceTarget(*g_, s);
  ResetDevice(*g_);
  EXPECT_FALSE(SurfaceExists(*g_, s));
  EXPECT_EQ(g_->surfaces.target, -1);
  EXPECT_EQ(g_->device.RenderTarget(), kNoDeviceTexture);
}

}  // namespace
}  // namespace qv
