/*
 * Tests the image file code: the byte layout of the PNG writer and its round trip through
 * DecodePng; LoadImageFile, which picks a decoder by file extension and returns an empty optional
 * for anything it cannot read; and DecodeGif, which builds each frame on top of the one before it,
 * after that frame's disposal. Files go into a temporary folder that the loader test removes at
 * the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/bmp.h"
#include "graphics/image_files/image_decoders.h"
#include "graphics/image_files/image_loader.h"
#include "graphics/image_files/png_writer.h"
#include "graphics/shapes.h"

namespace qv {
namespace {

// PNG stores chunk lengths, widths and heights as four bytes with the most significant first.
uint32_t BigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Layout traced: the 8-byte signature comes first, then the IHDR length 13 at offset 8 and its
// type at 12, the width at 16, the height at 20, the bit depth at 24 and the colour type at 25.
// IHDR ends at 8+4+4+13+4 = 33, so the next chunk's type sits at 37. The size check adds the
// signature, IHDR (25), IEND (12) and the smallest possible IDAT (12).
TEST(PngWriter, WritesOneIdatOfUnfilteredRgbaRows) {
  TBitmap32 image(3, 2);
  image.At(0, 0) = 0x80FF2010u;
  image.At(2, 1) = 0xFF0000FFu;
  std::vector<uint8_t> png = EncodePng(image);
  ASSERT_GT(png.size(), 8u + 25 + 12 + 12);
  EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
  EXPECT_EQ(BigEndian(&png[8]), 13u);
  EXPECT_EQ(std::memcmp(&png[12], "IHDR", 4), 0);
  EXPECT_EQ(BigEndian(&png[16]), 3u);
  EXPECT_EQ(BigEndian(&png[20]), 2u);
  EXPECT_EQ(png[24], 8);  // depth
  EXPECT_EQ(png[25], 6);  // RGBA
  EXPECT_EQ(std::memcmp(&png[37], "IDAT", 4), 0);
  // IEND's type is 8 bytes from the end because its 4-byte CRC follows it.
  EXPECT_EQ(std::memcmp(&png[png.size() - 8], "IEND", 4), 0);
  std::optional<TBitmap32> back = DecodePng(png.data(), png.size());
  ASSERT_TRUE(back);
  // The half-transparent pixel 0x80FF2010 must come back with its alpha unchanged.
  EXPECT_EQ(*back, image);
}

TEST(ImageLoader, ReadsByExtensionAndFailsCleanlyOnOthers) {
  const auto dir = std::filesystem::temp_directory_path() / "qv_image_loader_test";
  std::filesystem::create_directories(dir);
  TBitmap32 image(2, 2);
  image.pixels = {0xFFFF0000u, 0x8000FF00u, 0x000000FFu, 0xFFFFFFFFu};
  // An upper-case extension is still read as PNG.
  ASSERT_TRUE(SavePngFile(image, (dir / "a.PNG").string()));
  std::optional<TBitmap32> png = LoadImageFile((dir / "a.PNG").string());
  ASSERT_TRUE(png);
  EXPECT_EQ(*png, image);

  // A bitmap without alpha comes out opaque.
  TBitmap32 no_alpha(2, 1);
  no_alpha.pixels = {0x00102030u, 0x00405060u};
  ASSERT_TRUE(WriteWholeFile((dir / "b.bmp").string(), EncodeBmp(no_alpha)));
  std::optional<TBitmap32> bmp = LoadImageFile((dir / "b.bmp").string());
  ASSERT_TRUE(bmp);
  EXPECT_EQ(bmp->pixels[1], 0xFF405060u);

  // PNG bytes saved under a .tga name are refused, as are a missing file and JPEG and GIF files
  // cut off after a few header bytes.
  ASSERT_TRUE(SavePngFile(image, (dir / "c.tga").string()));
  EXPECT_FALSE(LoadImageFile((dir / "c.tga").string()));
  EXPECT_FALSE(LoadImageFile((dir / "missing.png").string()));
  ASSERT_TRUE(WriteWholeFile((dir / "d.jpg").string(), {0xFF, 0xD8, 0xFF, 0x00, 0x01}));
  EXPECT_FALSE(LoadImageFile((dir / "d.jpg").string()));
  ASSERT_TRUE(WriteWholeFile((dir / "e.gif").string(), {'G', 'I', 'F', '8', '9', 'a', 1}));
  EXPECT_FALSE(LoadImageFile((dir / "e.gif").string()));
  std::filesystem::remove_all(dir);
}

// Two frames of 2x1: the second draws only its right pixel; the first is disposed to
// the background (transparent) before it.
TEST(GifDecoder, ComposesFramesWithTheirDisposal) {
  const std::vector<uint8_t> gif = {
      'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0,  // screen 2x1, 2-colour table
      255, 0, 0, 0, 0, 255,                                  // red, blue
      0x21, 0xF9, 4, 0x08, 0, 0, 0, 0,                       // control: dispose to background
      0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0,                       // frame 1 covers both pixels
      2, 2, 0x04, 0x0A, 0,                                   // LZW: red red
      0x21, 0xF9, 4, 0x00, 0, 0, 0, 0,                       // control: no disposal
      0x2C, 1, 0, 0, 0, 1, 0, 1, 0, 0,                       // frame 2: right pixel only
      2, 2, 0x4C, 0x01, 0,                                   // LZW: blue
      0x3B};
  std::optional<std::vector<TBitmap32>> frames = DecodeGif(gif.data(), gif.size());
  ASSERT_TRUE(frames);
  ASSERT_EQ(frames->size(), 2u);
  EXPECT_EQ((*frames)[0].At(0, 0), 0xFFFF0000u);
  EXPECT_EQ((*frames)[0].At(1, 0), 0xFFFF0000u);
  // Frame 1's disposal clears the left pixel to transparent 0, and frame 2 does not draw it again.
  EXPECT_EQ((*frames)[1].At(0, 0), 0u);  // disposed
  EXPECT_EQ((*frames)[1].At(1, 0), 0xFF0000FFu);
}

}  // namespace
}  // namespace qv
