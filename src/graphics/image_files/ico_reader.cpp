#include <cstring>

#include "base/bmp.h"
#include "graphics/image_files/image_decoders.h"

namespace qv {

namespace {

uint32_t U16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t U32(const uint8_t* p) { return U16(p) | U16(p + 2) << 16; }

// An icon's bitmap is a DIB without file header, twice as high (colour rows, then the
// 1-bit mask). A file header is put in front so the bitmap decoder can read it.
std::optional<TBitmap32> DecodeIconDib(const uint8_t* data, size_t n) {
  if (n < 40) return std::nullopt;
  const uint32_t header_size = U32(data);
  const uint32_t bits = U16(data + 14);
  const uint32_t colours = U32(data + 32);
  if (header_size < 40 || header_size > n || bits == 0 || bits > 32 || colours > 256) return std::nullopt;
  std::vector<uint8_t> dib(data, data + n);
  // Only the colour half of the doubled height.
  const uint32_t h = U32(data + 8) / 2;
  for (int i = 0; i < 4; ++i) dib[8 + i] = uint8_t(h >> (8 * i));
  const uint32_t palette = bits <= 8 ? (colours ? colours : 1u << bits) * 4 : 0;
  const uint32_t offset = 14 + header_size + palette;
  std::vector<uint8_t> file = {'B', 'M'};
  const uint32_t size = uint32_t(14 + dib.size());
  for (int i = 0; i < 4; ++i) file.push_back(uint8_t(size >> (8 * i)));
  file.insert(file.end(), {0, 0, 0, 0});
  for (int i = 0; i < 4; ++i) file.push_back(uint8_t(offset >> (8 * i)));
  file.insert(file.end(), dib.begin(), dib.end());
  std::optional<TBitmap32> image = DecodeBmp(file.data(), file.size());
  if (!image) return std::nullopt;
  // The AND mask marks transparent pixels of icons without alpha.
  const uint32_t w = uint32_t(image->width);
  const size_t colour_bytes = size_t((w * bits + 31) / 32 * 4) * h;
  const size_t mask_stride = (w + 31) / 32 * 4;
  const size_t mask_at = size_t(header_size) + palette + colour_bytes;
  // Only stored alpha counts: the bitmap decoder makes alpha-less pixels opaque.
  const size_t colour_at = size_t(header_size) + palette;
  bool has_alpha = false;
  if (bits == 32)
    for (size_t i = colour_at + 3; i < colour_at + colour_bytes && i < n; i += 4) has_alpha = has_alpha || data[i];
  if (!has_alpha) {
    for (uint32_t& p : image->pixels) p |= 0xFF000000u;
    if (mask_at + mask_stride * h <= n)
      for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
          const uint8_t bit = data[mask_at + (h - 1 - y) * mask_stride + x / 8] & (0x80 >> (x % 8));
          if (bit) image->At(int32_t(x), int32_t(y)) &= 0x00FFFFFFu;
        }
  }
  return image;
}

}  // namespace

std::optional<TBitmap32> DecodeIco(const uint8_t* data, size_t n) {
  if (n < 6 || U16(data) != 0 || (U16(data + 2) != 1 && U16(data + 2) != 2)) return std::nullopt;
  const uint32_t count = U16(data + 4);
  if (count == 0 || 6 + size_t(count) * 16 > n) return std::nullopt;
  size_t best = 0;
  uint64_t best_area = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* e = data + 6 + size_t(i) * 16;
    const uint64_t w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
    if (w * h > best_area) best_area = w * h, best = i;
  }
  const uint8_t* e = data + 6 + best * 16;
  const uint32_t size = U32(e + 8), offset = U32(e + 12);
  if (offset > n || size > n - offset) return std::nullopt;
  const uint8_t* image = data + offset;
  static constexpr uint8_t kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  if (size >= 8 && std::memcmp(image, kPngSignature, 8) == 0) return DecodePng(image, size);
  return DecodeIconDib(image, size);
}

}  // namespace qv
