// Arbitrary bytes as a picture file of every format we read: each decoder gives an
// image or nothing, never a crash or an allocation beyond what the data could describe.
#include <cstddef>
#include <cstdint>

#include "base/bmp.h"
#include "graphics/image_files/image_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::DecodeBmp(data, size);
  qv::DecodePng(data, size);
  qv::DecodeJpeg(data, size);
  qv::DecodeGif(data, size);
  qv::DecodeIco(data, size);
  return 0;
}
