#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

// Largest side of a picture read from a file: what textures hold on every device we run
// on. Larger declared sides are refused before anything is allocated.
inline constexpr int32_t kMaxPictureSide = 16384;

// A 32-bit image: rows top to bottom, each pixel 0xAARRGGBB (bytes B, G, R, A in memory).
struct TBitmap32 {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;

  TBitmap32() = default;
  TBitmap32(int32_t w, int32_t h) : width(w), height(h), pixels(size_t(w) * size_t(h)) {}
  uint32_t& At(int32_t x, int32_t y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  uint32_t At(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  bool operator==(const TBitmap32&) const = default;
};

// Images from system bitmaps carry no alpha; all-zero alpha means "opaque".
inline void MakeOpaqueIfAlphaAllZero(TBitmap32& image) {
  for (uint32_t p : image.pixels)
    if (p >> 24) return;
  for (uint32_t& p : image.pixels) p |= 0xFF000000u;
}

}  // namespace qv
