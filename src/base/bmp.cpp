/*
 * Decodes and encodes BMP files to and from TBitmap32. DecodeBmp checks the signature and reads
 * either the 12-byte core header or an info header of at least 40 bytes. It then settles
 * per-channel masks and any palette, and checks that all rows fit in the data. Last, it converts
 * the rows into the image, flipping bottom-up storage, with every offset checked through
 * Reader::Has before it is read. EncodeBmp writes a 54-byte header and 32-bit rows bottom-up,
 * which DecodeBmp reads back through its 32-bit uncompressed path.
 */
#include "base/bmp.h"

#include <bit>

namespace qv {

namespace {

struct Reader {
  const uint8_t* d;
  size_t n;
  // Written as two comparisons so that off + len cannot overflow: off must lie within the data and
  // len within what follows it.
  bool Has(size_t off, size_t len) const { return off <= n && len <= n - off; }
  // Little-endian reads; callers check the range first.
  uint32_t U16(size_t off) const { return uint32_t(d[off]) | uint32_t(d[off + 1]) << 8; }
  uint32_t U32(size_t off) const { return U16(off) | U16(off + 2) << 16; }
};

// Expands a channel taken with `mask` to 8 bits.
uint8_t Channel(uint32_t v, uint32_t mask) {
  if (!mask) return 0;
  int shift = std::countr_zero(mask);
  int bits = std::popcount(mask);
  uint32_t c = (v & mask) >> shift;
  if (bits >= 8) return uint8_t(c >> (bits - 8));
  uint32_t max = (1u << bits) - 1;
  // With the 5-bit mask 0x7C00 a field of 31 gives (31*255+15)/31 = 255 and a field of 16 gives
  // 132. Fields of 8 bits or more keep their top 8 bits instead.
  return uint8_t((c * 255 + max / 2) / max);
}

}  // namespace

std::optional<TBitmap32> DecodeBmp(const uint8_t* data, size_t n) {
  Reader r{data, n};
  if (!r.Has(0, 18) || data[0] != 'B' || data[1] != 'M') return std::nullopt;
  uint32_t pixel_offset = r.U32(10);
  uint32_t header_size = r.U32(14);
  if (!r.Has(14, header_size) || header_size < 12) return std::nullopt;
  int64_t width, height;
  uint32_t bpp, compression = 0, colours_used = 0;
  if (header_size == 12) {
    width = r.U16(18);
    // Core headers store an unsigned 16-bit width and a signed 16-bit height.
    height = int16_t(r.U16(20));
    bpp = r.U16(24);
  } else {
    if (header_size < 40) return std::nullopt;
    width = int32_t(r.U32(18));
    height = int32_t(r.U32(22));
    bpp = r.U16(28);
    compression = r.U32(30);
    colours_used = r.U32(46);
  }
  // A negative height marks rows stored top to bottom.
  bool top_down = height < 0;
  if (top_down) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) return std::nullopt;

  uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};  // r, g, b, a
  // The default 16-bit layout is 5 bits per channel.
  if (bpp == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  if (compression == 3 || compression == 6) {
    size_t off = 14 + 40;
    // Bit-field masks follow the 40-byte info header at offset 54. A fourth, alpha, mask is read
    // for compression 6 or for headers of 56 bytes and more.
    size_t count = compression == 6 || header_size >= 56 ? 4 : 3;
    if (!r.Has(off, count * 4)) return std::nullopt;
    for (size_t i = 0; i < count; ++i) masks[i] = r.U32(off + 4 * i);
  } else if (compression != 0) {
    return std::nullopt;  // RLE and embedded JPEG/PNG are not used by stored pictures
  }
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return std::nullopt;

  std::vector<uint32_t> palette;
  if (bpp <= 8) {
    size_t entries = colours_used ? colours_used : (1u << bpp);
    if (entries > 256) return std::nullopt;
    size_t entry_size = header_size == 12 ? 3 : 4;
    // The palette follows the header, and comes after the three masks when they sit outside a
    // 40-byte header.
    size_t off = 14 + header_size + (compression == 3 && header_size == 40 ? 12 : 0);
    if (!r.Has(off, entries * entry_size)) return std::nullopt;
    for (size_t i = 0; i < entries; ++i) {
      const uint8_t* e = data + off + i * entry_size;
      palette.push_back(0xFF000000u | uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0]);
    }
  }

  // Rows are padded to 4 bytes: 3 pixels at 24 bits are 72 bits, giving (72+31)/32*4 = 12 bytes.
  size_t stride = ((size_t(width) * bpp + 31) / 32) * 4;
  if (!r.Has(pixel_offset, stride * size_t(height))) return std::nullopt;

  TBitmap32 image{int32_t(width), int32_t(height)};
  bool has_alpha_channel = false;
  for (int64_t row = 0; row < height; ++row) {
    const uint8_t* src = data + pixel_offset + stride * size_t(row);
    int32_t y = int32_t(top_down ? row : height - 1 - row);
    for (int32_t x = 0; x < width; ++x) {
      uint32_t out;
      if (bpp <= 8) {
        size_t bit = size_t(x) * bpp;
        // Indices are packed from the most significant bit. At 4 bits, x = 1 starts at bit 4, so
        // the shift is 0 and the low nibble is taken.
        uint32_t index = (src[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        if (index >= palette.size()) return std::nullopt;
        out = palette[index];
      } else if (bpp == 24) {
        const uint8_t* p = src + size_t(x) * 3;
        out = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
      } else {
        uint32_t v = bpp == 16 ? r.U16(size_t(src - data) + size_t(x) * 2) : r.U32(size_t(src - data) + size_t(x) * 4);
        uint32_t alpha_mask = masks[3];
        // Uncompressed 32-bit pixels take the top byte as alpha.
        if (bpp == 32 && compression == 0) alpha_mask = 0xFF000000u;  // stored alpha, opaque if all zero
        if (alpha_mask) has_alpha_channel = true;
        uint8_t a = alpha_mask ? Channel(v, alpha_mask) : 255;
        out = uint32_t(a) << 24 | uint32_t(Channel(v, masks[0])) << 16 | uint32_t(Channel(v, masks[1])) << 8 |
              Channel(v, masks[2]);
      }
      image.At(x, y) = out;
    }
  }
  // Only pixels read through masks can carry all-zero alpha; palette and 24-bit pixels are already
  // opaque.
  if (has_alpha_channel) MakeOpaqueIfAlphaAllZero(image);
  return image;
}

std::vector<uint8_t> EncodeBmp(const TBitmap32& image) {
  const uint32_t w = uint32_t(image.width), h = uint32_t(image.height);
  const uint32_t pixel_bytes = w * h * 4;
  std::vector<uint8_t> out;
  out.reserve(54 + pixel_bytes);
  auto u16 = [&](uint32_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
  out.push_back('B');
  out.push_back('M');
  u32(54 + pixel_bytes);
  u32(0);
  // Pixel data starts right after the 14-byte file header and the 40-byte info header.
  u32(54);
  u32(40);
  u32(w);
  u32(h);
  u16(1);
  u16(32);
  u32(0);
  u32(pixel_bytes);
  // 2835 pixels per metre in each direction.
  u32(2835);
  u32(2835);
  u32(0);
  u32(0);
  // A positive height means bottom-up, so the last image row is written first.
  for (uint32_t row = h; row-- > 0;)
    for (uint32_t x = 0; x < w; ++x) u32(image.At(int32_t(x), int32_t(row)));
  return out;
}

}  // namespace qv
