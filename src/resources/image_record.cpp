/*
 * Converts a TBitmap32 to and from its stored record: version, width, height and, when there are
 * pixels, one block of four bytes per pixel, lowest byte first.
 */
#include "resources/image_record.h"

#include "base/cstream.h"
#include "resources/read_checks.h"

namespace qv {

bool ReadImageRecord(CStream& s, TBitmap32& image) {
  image = TBitmap32();
  if (s.ReadInteger() != kImageRecordVersion) return false;
  const int32_t width = s.ReadInteger();
  const int32_t height = s.ReadInteger();
  if (!ValidImageSize(width, height)) throw StreamError("image size out of range");
  image.width = width;
  image.height = height;
  const size_t pixel_count = size_t(width) * size_t(height);
  // An empty image carries no block at all; Write also stops after the size when a side is zero,
  // so the two agree.
  if (pixel_count == 0) return true;
  CStream block = s.ReadBlock();
  RequireRemaining(block, uint64_t(pixel_count) * 4);
  image.pixels.resize(pixel_count);
  const uint8_t* b = block.Data();
  for (size_t i = 0; i < pixel_count; ++i, b += 4)
    image.pixels[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  return true;
}

void WriteImageRecord(CStream& s, const TBitmap32& image) {
  s.WriteInteger(kImageRecordVersion);
  s.WriteInteger(image.width);
  s.WriteInteger(image.height);
  // The block length below comes from pixels.size().
  if (image.width <= 0 || image.height <= 0) return;
  std::vector<uint8_t> bytes;
  bytes.reserve(image.pixels.size() * 4);
  for (uint32_t p : image.pixels) {
    bytes.push_back(uint8_t(p));
    bytes.push_back(uint8_t(p >> 8));
    bytes.push_back(uint8_t(p >> 16));
    bytes.push_back(uint8_t(p >> 24));
  }
  s.WriteBlock(bytes.data(), bytes.size());
}

}  // namespace qv
