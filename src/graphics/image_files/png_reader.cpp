#include <png.h>

#include "graphics/image_files/image_decoders.h"

namespace qv {

std::optional<TBitmap32> DecodePng(const uint8_t* data, size_t n) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, n)) return std::nullopt;
  // Bytes blue, green, red, alpha: our pixel layout.
  image.format = PNG_FORMAT_BGRA;
  constexpr png_uint_32 kMaxSide = 1 << 15;
  if (image.width < 1 || image.height < 1 || image.width > kMaxSide || image.height > kMaxSide) {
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
