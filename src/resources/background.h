#pragma once
// A single picture used for room backgrounds and tiles.
#include <cstdint>

#include "base/bitmap32.h"

namespace qv {

class CStream;

class CBackground {
 public:
  static constexpr int32_t kVersion = 710;

  TBitmap32 image;
  int32_t texture = -1;  // made when textures are created; -1 none

  bool Read(CStream& s);
  void Write(CStream& s) const;

  bool operator==(const CBackground&) const = default;
};

}  // namespace qv
