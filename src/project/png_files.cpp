#include "project/png_files.h"

#include <png.h>

#include <cerrno>
#include <cstring>

#include "project/pack_error.h"

namespace qv {

namespace {

void Write(const std::string& path, png_image& image, const void* pixels) {
  image.version = PNG_IMAGE_VERSION;
  errno = 0;
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr)) {
    std::string reason = errno ? std::strerror(errno) : image.message;
    png_image_free(&image);
    throw PackError(path, 0, "cannot write: " + reason);
  }
}

}  // namespace

void SavePng(const std::string& path, const TBitmap32& image) {
  png_image png{};
  png.width = png_uint_32(image.width);
  png.height = png_uint_32(image.height);
  png.format = PNG_FORMAT_BGRA;  // the byte order of our 32-bit pixels
  Write(path, png, image.pixels.data());
}

void SaveGrayPng(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& gray) {
  png_image png{};
  png.width = png_uint_32(width);
  png.height = png_uint_32(height);
  png.format = PNG_FORMAT_GRAY;
  Write(path, png, gray.data());
}

GrayPicture LoadGrayPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    throw PackError(path, 0, std::string("cannot read PNG: ") + image.message);
  if (image.width == 0 || image.height == 0 || image.width > 32768 || image.height > 32768) {
    png_image_free(&image);
    throw PackError(path, 0, "image size out of range");
  }
  image.format = PNG_FORMAT_GRAY;
  GrayPicture out{int32_t(image.width), int32_t(image.height), {}};
  out.gray.resize(size_t(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, out.gray.data(), 0, nullptr))
    throw PackError(path, 0, std::string("cannot decode PNG: ") + image.message);
  return out;
}

}  // namespace qv
