#include <png.h>

#include "graphics/image_files/image_decoders.h"

namespace qv {

namespace {

// Deflate turns one byte into at most 1032.
constexpr uint64_t kMaxDeflateRatio = 1032;

// Bits per pixel of the stored rows, from the header that leads every PNG file.
uint64_t StoredBitsPerPixel(const uint8_t* data, size_t n) {
  if (n < 26) return 0;
  const uint64_t depth = data[24];
  switch (data[25]) {
    case 2: return depth * 3;  // RGB
    case 4: return depth * 2;  // grey and alpha
    case 6: return depth * 4;  // RGBA
    default: return depth;     // grey, palette
  }
}

// Within the largest picture, and the stored rows (a filter byte each) no more than
// the file's compressed data could expand to.
bool SizeFitsData(const png_image& image, const uint8_t* data, size_t n) {
  if (image.width < 1 || image.height < 1 || image.width > uint32_t(kMaxPictureSide) ||
      image.height > uint32_t(kMaxPictureSide))
    return false;
  const uint64_t bits = StoredBitsPerPixel(data, n);
  const uint64_t row_bytes = 1 + (uint64_t(image.width) * bits + 7) / 8;
  return bits > 0 && row_bytes * image.height <= uint64_t(n) * kMaxDeflateRatio;
}

}  // namespace

std::optional<TBitmap32> DecodePng(const uint8_t* data, size_t n) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, n)) return std::nullopt;
  // Bytes blue, green, red, alpha: our pixel layout.
  image.format = PNG_FORMAT_BGRA;
  if (!SizeFitsData(image, data, n)) {
    png_image_free(&image);
    return std::nullopt;
  }
  TBitmap32 out(int32_t(image.width), int32_t(image.height));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

}  // namespace qv
