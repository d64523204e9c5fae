#pragma once
// The pictures of a project: 32-bit images and one-channel pictures (collision masks,
// font coverage), read and written. Errors throw PackError naming the file.
#include <cstdint>
#include <string>
#include <vector>

#include "base/bitmap32.h"

namespace qv {

// Any PNG into 32-bit pixels, up to kMaxPictureSide a side (what the runner reads).
TBitmap32 LoadPng(const std::string& path);
// Every byte of every pixel is kept, transparent pixels' colours too.
void SavePng(const std::string& path, const TBitmap32& image);
// One byte per pixel, rows top to bottom; width and height above 0.
void SaveGrayPng(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& gray);

struct GrayPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> gray;
};
// Any PNG, reduced to grey levels.
GrayPicture LoadGrayPng(const std::string& path);

}  // namespace qv
