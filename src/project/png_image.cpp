/*
 * Reads a PNG file through the libpng simplified API into a 32-bit bitmap, throwing PackError with
 * the file's path when the file cannot be read or decoded, or when a side is 0 or above 32768.
 */
#include "project/png_image.h"

#include <png.h>

#include "project/pack_error.h"

namespace qv {

qv::TBitmap32 LoadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    throw PackError(path, 0, std::string("cannot read PNG: ") + image.message);
  if (image.width == 0 || image.height == 0 || image.width > 32768 || image.height > 32768) {
    png_image_free(&image);
    throw PackError(path, 0, "image size out of range");
  }
  image.format = PNG_FORMAT_BGRA;  // the byte order of our 32-bit pixels
  qv::TBitmap32 out(int32_t(image.width), int32_t(image.height));
  // A row stride of 0 lets libpng work out the rows from the width and the format; the bitmap must
  // already hold width times height pixels.
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr))
    throw PackError(path, 0, std::string("cannot decode PNG: ") + image.message);
  return out;
}

}  // namespace qv
