/*
 * Tests for the picture readers and the PNG writer: the chunk layout of written PNGs, loading
 * chosen by file extension, GIF frame disposal, refusal of hostile declared sizes, and decoding of
 * the fuzzing seed files. The hostile cases start from small valid files and patch header fields
 * so they declare other sizes. AllocationProbe then measures the largest allocation made during
 * each decode, showing that a refusal happened before any buffer of the declared size was made.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "allocation_probe.h"
#include "base/bmp.h"
#include "graphics/image_files/image_decoders.h"
#include "graphics/image_files/image_loader.h"
#include "graphics/image_files/png_writer.h"
#include "scratch_folder.h"

namespace qv {
namespace {

// Reads four bytes most significant first, as PNG stores chunk lengths, widths and heights.
uint32_t BigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

TEST(PngWriter, WritesOneIdatOfUnfilteredRgbaRows) {
  TBitmap32 image(3, 2);
  image.At(0, 0) = 0x80FF2010u;
  image.At(2, 1) = 0xFF0000FFu;
  std::vector<uint8_t> png = EncodePng(image);
  // The minimum is the 8-byte signature, then IHDR (4 length + 4 type + 13 data + 4 CRC = 25),
  // then at least an empty IDAT and IEND of 12 bytes each.
  ASSERT_GT(png.size(), 8u + 25 + 12 + 12);
  EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
  EXPECT_EQ(BigEndian(&png[8]), 13u);
  EXPECT_EQ(std::memcmp(&png[12], "IHDR", 4), 0);
  EXPECT_EQ(BigEndian(&png[16]), 3u);
  EXPECT_EQ(BigEndian(&png[20]), 2u);
  EXPECT_EQ(png[24], 8);  // depth
  EXPECT_EQ(png[25], 6);  // RGBA
  // IHDR ends at 8 + 25 = 33, so the next chunk's type at 37 being IDAT means no chunk comes
  // between them.
  EXPECT_EQ(std::memcmp(&png[37], "IDAT", 4), 0);
  // IEND's type sits 8 bytes from the end because its 4-byte CRC follows it.
  EXPECT_EQ(std::memcmp(&png[png.size() - 8], "IEND", 4), 0);
  std::optional<TBitmap32> back = DecodePng(png.data(), png.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, image);
}

TEST(ImageLoader, ReadsByExtensionAndFailsCleanlyOnOthers) {
  test::ScratchFolder scratch;
  const std::filesystem::path dir = scratch.Path();
  TBitmap32 image(2, 2);
  image.pixels = {0xFFFF0000u, 0x8000FF00u, 0x000000FFu, 0xFFFFFFFFu};
  // The upper-case extension is still recognised.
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

  // PNG bytes under a .tga name are refused, since the reader is chosen by the extension and not
  // by the contents.
  ASSERT_TRUE(SavePngFile(image, (dir / "c.tga").string()));
  EXPECT_FALSE(LoadImageFile((dir / "c.tga").string()));
  EXPECT_FALSE(LoadImageFile((dir / "missing.png").string()));
  // A JPEG start with no frame, and a GIF signature followed by one byte, must both fail by
  // returning empty.
  ASSERT_TRUE(WriteWholeFile((dir / "d.jpg").string(), {0xFF, 0xD8, 0xFF, 0x00, 0x01}));
  EXPECT_FALSE(LoadImageFile((dir / "d.jpg").string()));
  ASSERT_TRUE(WriteWholeFile((dir / "e.gif").string(), {'G', 'I', 'F', '8', '9', 'a', 1}));
  EXPECT_FALSE(LoadImageFile((dir / "e.gif").string()));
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
  EXPECT_EQ((*frames)[1].At(0, 0), 0u);  // disposed
  EXPECT_EQ((*frames)[1].At(1, 0), 0xFF0000FFu);
}

// Hostile picture files: tiny data whose header declares a huge image. Each is refused
// before the decoder allocates for the declared size.

void PutBig32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  // Writes the most significant byte first, matching the order BigEndian reads.
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
}
void PutLittle(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
  // Writes least significant first, as GIF, BMP and ICO store their numbers.
  for (int i = 0; i < bytes; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// A 1x1 RGBA PNG whose header (checksum mended) declares another size, depth and colour type.
std::vector<uint8_t> PngDeclaring(uint32_t w, uint32_t h, uint8_t depth = 8, uint8_t colour = 6) {
  std::vector<uint8_t> png = EncodePng(TBitmap32(1, 1));
  // Width is at 16, height at 20, depth at 24 and colour type at 25, the same offsets the writer
  // test checks.
  PutBig32(png, 16, w);
  PutBig32(png, 20, h);
  png[24] = depth;
  png[25] = colour;
  // The IHDR CRC covers its type and 13 data bytes (17 bytes from offset 12) and is stored at 12 +
  // 4 + 13 = 29. Mending it lets the header pass a checksum check, so any refusal comes from the
  // declared size.
  PutBig32(png, 29, uint32_t(crc32(0, &png[12], 17)));
  return png;
}

// A GIF with a two-colour table and `frames` frames of fw x fh, each holding one pixel's data.
std::vector<uint8_t> Gif(uint16_t sw, uint16_t sh, int frames, uint16_t fw = 1, uint16_t fh = 1) {
  // Screen width and height are little-endian at 6 and 8. The 0x80 flag gives a global table whose
  // size bits of 0 mean two entries.
  std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0x80, 0, 0, 255, 0, 0, 0, 0, 255};
  PutLittle(gif, 6, sw, 2);
  PutLittle(gif, 8, sh, 2);
  for (int f = 0; f < frames; ++f) {
    // Frame width and height sit at 5 and 7, after the separator and the two 2-byte position
    // fields. The data block that follows holds one pixel, so larger frames run short of data.
    std::vector<uint8_t> frame = {0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0x4C, 0x01, 0};
    PutLittle(frame, 5, fw, 2);
    PutLittle(frame, 7, fh, 2);
    gif.insert(gif.end(), frame.begin(), frame.end());
  }
  gif.push_back(0x3B);
  return gif;
}

// An 8x8 grey JPEG whose frame header declares w x h.
std::vector<uint8_t> JpegDeclaring(uint16_t w, uint16_t h) {
  jpeg_compress_struct c{};
  jpeg_error_mgr error{};
  c.err = jpeg_std_error(&error);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // The library allocates the output buffer itself, which is why it is released with std::free
  // once it has been copied.
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = 8;
  c.image_height = 8;
  c.input_components = 1;
  c.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&c);
  jpeg_start_compress(&c, TRUE);
  uint8_t row[8] = {};
  JSAMPROW rows[1] = {row};
  while (c.next_scanline < 8) jpeg_write_scanlines(&c, rows, 1);
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<uint8_t> jpeg(out, out + size);
  std::free(out);
  // Finds the first baseline frame marker. After the marker come a 2-byte length and a precision
  // byte, then the height and width, each most significant first. The bound i + 9 <= size keeps i
  // + 8 inside the data.
  for (size_t i = 0; i + 9 <= jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = uint8_t(h >> 8), jpeg[i + 6] = uint8_t(h);
      jpeg[i + 7] = uint8_t(w >> 8), jpeg[i + 8] = uint8_t(w);
      break;
    }
  return jpeg;
}

// A 1x1 bitmap file whose header declares w x h.
std::vector<uint8_t> BmpDeclaring(uint32_t w, uint32_t h) {
  std::vector<uint8_t> bmp = EncodeBmp(TBitmap32(1, 1));
  // Width at 18 and height at 22 follow the 14-byte file header.
  PutLittle(bmp, 18, w, 4);
  PutLittle(bmp, 22, h, 4);
  return bmp;
}

// An icon file with one entry holding `image` (a PNG file or a bitmap without file header).
std::vector<uint8_t> Ico(const std::vector<uint8_t>& image) {
  // A 6-byte icon header for one image, then a 16-byte directory entry whose data offset is 22, so
  // the image starts right after. The image's size is patched in at 14.
  std::vector<uint8_t> ico = {0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 22, 0, 0, 0};
  PutLittle(ico, 14, uint32_t(image.size()), 4);
  ico.insert(ico.end(), image.begin(), image.end());
  return ico;
}
// The icon form of a 1x1 bitmap declaring w x h: no file header, the height doubled for the mask.
std::vector<uint8_t> IconDibDeclaring(uint32_t w, uint32_t h) {
  // Icon bitmaps store twice the height to hold the mask, and they have no 14-byte file header, so
  // both are adjusted here.
  std::vector<uint8_t> bmp = BmpDeclaring(w, h * 2);
  return std::vector<uint8_t>(bmp.begin() + 14, bmp.end());
}

using Decoder = bool (*)(const std::vector<uint8_t>&);
// Each adapter reduces a decoder to success or failure, so every case can share one function type.
bool Png(const std::vector<uint8_t>& b) { return DecodePng(b.data(), b.size()).has_value(); }
bool GifFrames(const std::vector<uint8_t>& b) { return DecodeGif(b.data(), b.size()).has_value(); }
bool Jpeg(const std::vector<uint8_t>& b) { return DecodeJpeg(b.data(), b.size()).has_value(); }
bool Bmp(const std::vector<uint8_t>& b) { return DecodeBmp(b.data(), b.size()).has_value(); }
bool Icon(const std::vector<uint8_t>& b) { return DecodeIco(b.data(), b.size()).has_value(); }

struct PictureCase {
  const char* name;
  std::function<std::vector<uint8_t>()> file;
  Decoder decode;
  bool decodes;
};

// A side of 16384 is accepted and 16385 refused. A 16384 x 16384 RGBA image would need 1 GiB, and
// 100 whole 256 x 256 frames would need 100 * 256 * 256 * 4 = 26,214,400 bytes from a file of a
// few kilobytes.
TEST(PictureLimits, HostileSizesAreRefusedBeforeAllocating) {
  const PictureCase cases[] = {
      {"PNG 16384 x 1 (the largest side)", [] { return EncodePng(TBitmap32(16384, 1)); }, Png, true},
      {"PNG 16385 x 1", [] { return EncodePng(TBitmap32(16385, 1)); }, Png, false},
      {"PNG header of 16384 x 16384 RGBA", [] { return PngDeclaring(16384, 16384); }, Png, false},
      {"PNG header of 16384 x 16384 one-bit grey", [] { return PngDeclaring(16384, 16384, 1, 0); }, Png, false},
      {"GIF of one 1x1 frame", [] { return Gif(2, 1, 1); }, GifFrames, true},
      {"GIF screen of 16385 x 1", [] { return Gif(16385, 1, 1); }, GifFrames, false},
      {"GIF screen of 16384 x 16384", [] { return Gif(16384, 16384, 1); }, GifFrames, false},
      {"GIF frame of 16384 x 16384", [] { return Gif(2, 1, 1, 16384, 16384); }, GifFrames, false},
      {"GIF frame of 65535 x 65535", [] { return Gif(2, 1, 1, 65535, 65535); }, GifFrames, false},
      {"GIF whose 100 whole 256 x 256 frames outgrow its data", [] { return Gif(256, 256, 100); }, GifFrames,
       false},
      {"JPEG of 8 x 8", [] { return JpegDeclaring(8, 8); }, Jpeg, true},
      {"JPEG header of 16385 x 1", [] { return JpegDeclaring(16385, 1); }, Jpeg, false},
      {"JPEG header of 16384 x 16384", [] { return JpegDeclaring(16384, 16384); }, Jpeg, false},
      {"BMP 16384 x 1 (the largest side)", [] { return EncodeBmp(TBitmap32(16384, 1)); }, Bmp, true},
      {"BMP 16385 x 1", [] { return EncodeBmp(TBitmap32(16385, 1)); }, Bmp, false},
      {"BMP header of 16384 x 16384", [] { return BmpDeclaring(16384, 16384); }, Bmp, false},
      {"ICO of a 1 x 1 bitmap", [] { return Ico(IconDibDeclaring(1, 1)); }, Icon, true},
      {"ICO of a bitmap header of 16384 x 16384", [] { return Ico(IconDibDeclaring(16384, 16384)); }, Icon, false},
      {"ICO of a PNG header of 16384 x 16384", [] { return Ico(PngDeclaring(16384, 16384)); }, Icon, false},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> file = c.file();
    // The probe is made after the file is built, so only the decode's own allocations count. A
    // refusal must allocate under 1 << 20 = 1,048,576 bytes.
    test::AllocationProbe probe;
    EXPECT_EQ(c.decode(file), c.decodes);
    if (!c.decodes) EXPECT_LT(probe.Largest(), size_t(1) << 20);
  }
}

// The fuzzing seeds, one per format and variant, decode to what they were made to hold.
struct SeedCase {
  const char* file;
  int32_t width, height;
  size_t frames;
  size_t frame;  // where the pixel is checked
  int32_t x, y;
  uint32_t pixel;
};

TEST(PictureFiles, EverySeedVariantDecodes) {
  const SeedCase cases[] = {
      {"rgba_3x2.png", 3, 2, 1, 0, 0, 1, 0x80FF0000u},
      {"grey1_9x3.png", 9, 3, 1, 0, 1, 2, 0xFF000000u},
      {"palette_trns_4x2.png", 4, 2, 1, 0, 1, 1, 0x80FF0000u},
      {"rgb16_2x2.png", 2, 2, 1, 0, 0, 0, 0},
      {"greyalpha_2x2.png", 2, 2, 1, 0, 0, 0, 0x20101010u},
      {"interlaced_grey_5x5.png", 5, 5, 1, 0, 2, 3, 0xFF6B6B6Bu},
      {"grey_8x8.jpg", 8, 8, 1, 0, 0, 0, 0xFF000000u},
      {"rgb420_17x9.jpg", 17, 9, 1, 0, 16, 8, 0},
      {"rgb_progressive_12x12.jpg", 12, 12, 1, 0, 11, 11, 0},
      {"grey_arith_9x9.jpg", 9, 9, 1, 0, 8, 8, 0},
      {"two_frames_2x1.gif", 2, 1, 2, 1, 1, 0, 0xFFFFFFFFu},
      {"interlaced_1x4.gif", 1, 4, 1, 0, 0, 1, 0xFFC86432u},
      {"interlaced_1x4.gif", 1, 4, 1, 0, 0, 2, 0xFF090909u},
      {"rgb24_3x2.bmp", 3, 2, 1, 0, 0, 1, 0xFF020100u},
      {"bgra32_2x2.bmp", 2, 2, 1, 0, 0, 0, 0x80030201u},
      {"bitfields565_3x1.bmp", 3, 1, 1, 0, 2, 0, 0xFFFF0000u},
      {"pal8_3x2.bmp", 3, 2, 1, 0, 0, 1, 0xFFFF0000u},
      {"pal4_5x1.bmp", 5, 1, 1, 0, 1, 0, 0xFF060504u},
      {"mono_9x2.bmp", 9, 2, 1, 0, 0, 0, 0xFFFFFFFFu},
      {"core_2x1.bmp", 2, 1, 1, 0, 0, 0, 0xFF030201u},
      {"dib_2x2.ico", 2, 2, 1, 0, 1, 0, 0x00060504u},
      {"png_3x2.ico", 3, 2, 1, 0, 0, 0, 0x80FF0000u},
  };
  // QV_SOURCE_DIR must be defined by the build, or this does not compile.
  const std::string folder = std::string(QV_SOURCE_DIR) + "/tests/fuzz/corpus/image_readers/";
  for (const SeedCase& c : cases) {
    SCOPED_TRACE(c.file);
    std::optional<std::vector<TBitmap32>> frames = LoadImageFrames(folder + c.file);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->size(), c.frames);
    // The frame field picks which decoded frame is checked; for the two-frame GIF it is the
    // second.
    const TBitmap32& image = (*frames)[c.frame];
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    // JPEG and 16-bit PNG pixels are only approximately what was stored: sizes only.
    if (c.pixel) EXPECT_EQ(image.At(c.x, c.y), c.pixel);
  }
}

}  // namespace
}  // namespace qv
