#pragma once
// Decoders of the picture formats games load at run time. Each checks every size and
// offset against the data and gives nothing for data it cannot read. A declared side
// above kMaxPictureSide, or more pixels than the data could describe, is refused before
// anything is allocated for it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/bitmap32.h"

namespace qv {

std::optional<TBitmap32> DecodePng(const uint8_t* data, size_t n);
std::optional<TBitmap32> DecodeJpeg(const uint8_t* data, size_t n);
// Every frame of the animation, composed over the previous ones as its disposal says.
std::optional<std::vector<TBitmap32>> DecodeGif(const uint8_t* data, size_t n);
// The largest image of the icon file.
std::optional<TBitmap32> DecodeIco(const uint8_t* data, size_t n);

}  // namespace qv
