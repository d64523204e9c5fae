#pragma once
// Windows bitmap files: decoding checks every header field against the data,
// encoding writes 32-bit uncompressed bottom-up rows.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/bitmap32.h"

namespace qv {

std::optional<TBitmap32> DecodeBmp(const uint8_t* data, size_t n);
std::vector<uint8_t> EncodeBmp(const TBitmap32& image);

}  // namespace qv
