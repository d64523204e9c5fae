#pragma once
// A collision mask: one byte per pixel (non-zero where the pixel collides) and the
// bounding box of the set pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

class CStream;

class TMask {
 public:
  static constexpr int32_t kVersion = 800;

  int32_t width = 0;
  int32_t height = 0;
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  std::vector<uint8_t> bits;  // row by row, width * height entries

  TMask() = default;
  TMask(int32_t w, int32_t h) : width(w), height(h), bits(size_t(w) * size_t(h)) {}

  bool Bit(int32_t x, int32_t y) const { return bits[size_t(y) * size_t(width) + size_t(x)] != 0; }
  void SetBit(int32_t x, int32_t y, bool on) { bits[size_t(y) * size_t(width) + size_t(x)] = on ? 1 : 0; }
  // The box must lie inside the mask when it has pixels, so collision tests that
  // walk the box never leave the bits.
  bool BoxInside() const;

  // False on a wrong version or a box outside the mask; StreamError on a short record.
  bool Read(CStream& s);
  void Write(CStream& s) const;

  bool operator==(const TMask&) const = default;
};

}  // namespace qv
