/*
 * Reads and writes PNGs through libpng's simplified png_image interface. Both loaders share
 * ReadPng, whose callback sizes the caller's picture only after the header's size has passed the
 * check.
 */
#include "project/png_files.h"

#include <png.h>

#include <cerrno>
#include <cstring>

#include "project/pack_error.h"

namespace qv {

namespace {

void Write(const std::string& path, png_image& image, const void* pixels) {
  image.version = PNG_IMAGE_VERSION;
  // errno is cleared so that a nonzero value after a failure comes from this write; otherwise
  // libpng's own message is used.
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

namespace {

// Opens the file and checks its size before anything is allocated; `buffer(w, h)` sizes
// the caller's picture and gives where the pixels of `format` go.
template <class Buffer>
void ReadPng(const std::string& path, png_uint_32 format, Buffer buffer) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    throw PackError(path, 0, std::string("cannot read PNG: ") + image.message);
  // A header claiming a huge size is refused before anything is allocated; each side must lie
  // between 1 and kMaxPictureSide.
  if (image.width == 0 || image.height == 0 || image.width > png_uint_32(kMaxPictureSide) ||
      image.height > png_uint_32(kMaxPictureSide)) {
    png_image_free(&image);
    throw PackError(path, 0, "image size out of range (1 to " + std::to_string(kMaxPictureSide) + " pixels a side)");
  }
  image.format = format;
  // The buffer must hold width*height pixels of `format`; a row stride of 0 means tightly packed
  // rows.
  void* pixels = buffer(int32_t(image.width), int32_t(image.height));
  if (!png_image_finish_read(&image, nullptr, pixels, 0, nullptr))
    throw PackError(path, 0, std::string("cannot decode PNG: ") + image.message);
}

}  // namespace

TBitmap32 LoadPng(const std::string& path) {
  TBitmap32 out;
  // BGRA is the byte order of our 32-bit pixels.
  ReadPng(path, PNG_FORMAT_BGRA, [&](int32_t w, int32_t h) -> void* {
    // `out` is replaced inside the callback, and libpng decodes straight into its pixels.
    out = TBitmap32(w, h);
    return out.pixels.data();
  });
  return out;
}

GrayPicture LoadGrayPng(const std::string& path) {
  GrayPicture out;
  ReadPng(path, PNG_FORMAT_GRAY, [&](int32_t w, int32_t h) -> void* {
    // One byte per pixel, with size_t used so the product cannot overflow int32.
    out = GrayPicture{w, h, std::vector<uint8_t>(size_t(w) * size_t(h))};
    return out.gray.data();
  });
  return out;
}

}  // namespace qv
