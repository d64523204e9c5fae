/*
 * Tests operations on 32-bit ARGB bitmaps, with alpha in the top byte: edge smoothing, making the
 * bottom-left colour transparent, resampling, finding the bounds of visible pixels, clipped
 * copies, and padding images for power-of-two textures.
 */
#include <gtest/gtest.h>

#include "graphics/bitmap_ops.h"
#include "graphics/texture_table.h"

namespace qv {
namespace {

constexpr uint32_t kOpaqueRed = 0xFFFF0000u;
constexpr uint32_t kOpaqueBlue = 0xFF0000FFu;

TBitmap32 Filled(int32_t w, int32_t h, uint32_t p) {
  TBitmap32 b(w, h);
  Fill(b, p);
  return b;
}

TEST(BitmapOps, SmoothEdgesLowersTheNeighboursOfATransparentPixel) {
  TBitmap32 b = Filled(3, 3, kOpaqueRed);
  // The centre keeps its red but has alpha 0.
  b.At(1, 1) = 0x00FF0000u;
  SmoothEdges(b);
  // In a 3 by 3 bitmap every other pixel touches the centre, so all eight drop from 255 to 223.
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(b.At(x, y) >> 24, (x == 1 && y == 1) ? 0u : 223u) << x << "," << y;
}

TEST(BitmapOps, BottomLeftColourBecomesTransparentEverywhere) {
  TBitmap32 b = Filled(4, 4, kOpaqueRed);
  b.At(0, 3) = kOpaqueBlue;
  b.At(3, 0) = kOpaqueBlue;  // not connected to the corner
  ApplyLoadTransparency(b, true, false);
  // Every pixel of the corner's colour turns transparent, even one not connected to it.
  EXPECT_EQ(b.At(3, 0) >> 24, 0u);
  EXPECT_EQ(b.At(0, 3) >> 24, 0u);
  // The hidden colour is replaced by a visible neighbour's, for filtered edges.
  EXPECT_EQ(b.At(3, 0), 0x00FF0000u);
  EXPECT_EQ(b.At(1, 1), kOpaqueRed);
}

TEST(BitmapOps, ResampleAveragesOnlyVisibleSamples) {
  TBitmap32 b(2, 1);
  b.At(0, 0) = 0xFF0000FFu;
  b.At(1, 0) = 0x00FFFFFFu;  // transparent: does not count
  // The transparent white sample adds no colour, so blue and alpha both come out as 255 averaged
  // over two samples.
  Resample(b, 1, 1, 2);
  ASSERT_EQ(b.width, 1);
  EXPECT_EQ(b.At(0, 0), 0x80000080u);  // 255 / 2 = 127.5 rounds to 128

  TBitmap32 empty;
  Resample(empty, 4, 4, 1);  // nothing to sample: stays empty
  EXPECT_EQ(empty.width, 0);
  EXPECT_TRUE(empty.pixels.empty());
}

TEST(BitmapOps, AlphaBoundsAndCopies) {
  TBitmap32 b(5, 4);
  b.At(1, 2) = kOpaqueRed;
  b.At(3, 1) = 0x10000000u;
  // The pixel with alpha exactly 0x10 is left out, so only the red pixel bounds the box. Its edges
  // are inclusive, hence left equals right.
  AlphaRect r = AlphaBounds(b, 0x10);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.right, 1);
  EXPECT_EQ(r.top, 2);
  AlphaRect none = AlphaBounds(TBitmap32(5, 4), 0);
  EXPECT_GT(none.left, none.right);  // inverted when nothing is visible

  TBitmap32 dest(3, 3);
  CopyRect(dest, b, 0, 0, 10, 10, 1, 1);  // clipped on both sides
  EXPECT_EQ(dest.At(2, 1), 0u);
  // A read outside the bitmap through GetPixel gives 0.
  EXPECT_EQ(GetPixel(dest, 2, 3), 0u);  // outside
  EXPECT_EQ(dest.At(1, 1), b.At(0, 0));
}

TEST(TexturePadding, RepeatsTheLastColumnAndRow) {
  TBitmap32 image(10, 10);
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 10; ++x) image.At(x, y) = uint32_t(y * 10 + x);
  EXPECT_EQ(PowerOfTwoAtLeast(10), 16);
  EXPECT_EQ(PowerOfTwoAtLeast(16), 16);
  // Padding adds one column and one row that copy the last ones, giving 11 by 11 rather than the
  // 16 by 16 texture size.
  TBitmap32 padded = PaddedImage(image, 16, 16);
  ASSERT_EQ(padded.width, 11);
  ASSERT_EQ(padded.height, 11);
  EXPECT_EQ(padded.At(10, 3), image.At(9, 3));
  EXPECT_EQ(padded.At(4, 10), image.At(4, 9));
  EXPECT_EQ(padded.At(10, 10), image.At(9, 9));
  TBitmap32 exact(16, 16);
  EXPECT_EQ(PaddedImage(exact, 16, 16).width, 16);  // a power-of-two image loads unchanged
}

}  // namespace
}  // namespace qv
