/*
 * Builds a PNG file in memory from a TBitmap32 and writes it out. EncodePng emits the signature,
 * IHDR, one zlib-compressed IDAT of unfiltered rows, and IEND, each framed by PutChunk.
 * SavePngFile first checks that the pixel count matches the width and height, because EncodePng
 * indexes pixels by them unchecked.
 */
#include "graphics/image_files/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/bitmap32.h"

namespace qv {

namespace {

void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift : {24, 16, 8, 0}) out.push_back(uint8_t(v >> shift));
}

// The length counts only the data, while the CRC covers type and data, which is why `start` is
// taken after the length.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutBigEndian(out, uint32_t(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + start, uInt(out.size() - start));
  PutBigEndian(out, uint32_t(crc));
}

}  // namespace

std::vector<uint8_t> EncodePng(const TBitmap32& image) {
  const uint32_t w = uint32_t(std::max(0, image.width)), h = uint32_t(std::max(0, image.height));
  std::vector<uint8_t> out = {137, 80, 78, 71, 13, 10, 26, 10};
  std::vector<uint8_t> header;
  PutBigEndian(header, w);
  PutBigEndian(header, h);
  // Bit depth 8, colour type 6 (RGBA), then deflate compression, the standard filter method and no
  // interlace.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  PutChunk(out, "IHDR", header);

  std::vector<uint8_t> rows;
  rows.reserve(size_t(h) * (size_t(w) * 4 + 1));
  for (uint32_t y = 0; y < h; ++y) {
    // Filter type 0, none, leads each row.
    rows.push_back(0);
    for (uint32_t x = 0; x < w; ++x) {
      uint32_t p = image.pixels[size_t(y) * w + x];
      // Pixels are ARGB words but PNG wants R, G, B, A bytes, so 0x80FF2000 is written as FF 20 00
      // 80.
      rows.insert(rows.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
    }
  }
  uLongf packed_size = compressBound(uLong(rows.size()));
  std::vector<uint8_t> packed(packed_size);
  // On failure the IDAT is written empty.
  if (compress2(packed.data(), &packed_size, rows.data(), uLong(rows.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    packed_size = 0;
  packed.resize(packed_size);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

bool WriteWholeFile(const std::string& file_name, const std::vector<uint8_t>& bytes, std::string* reason) {
  auto fail = [reason] {
    if (reason) *reason = std::strerror(errno);
    return false;
  };
  errno = 0;
  std::FILE* f = std::fopen(file_name.c_str(), "wb");
  if (!f) return fail();
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (!ok) {
    // errno is copied before fclose, which may change it.
    std::string why = std::strerror(errno);
    std::fclose(f);
    if (reason) *reason = why;
    return false;
  }
  // A failing close still makes the call fail, with its reason.
  return std::fclose(f) == 0 || fail();
}

bool SavePngFile(const TBitmap32& image, const std::string& file_name, std::string* reason) {
  if (image.pixels.size() != size_t(std::max(0, image.width)) * size_t(std::max(0, image.height))) {
    if (reason) *reason = "the image is damaged";
    return false;
  }
  return WriteWholeFile(file_name, EncodePng(image), reason);
}

}  // namespace qv
