#pragma once
// An animated image: sub-images sharing one origin, with one collision mask for all
// of them or one per sub-image.
#include <cstdint>
#include <vector>

#include "base/bitmap32.h"
#include "resources/mask.h"

namespace qv {

class CStream;

class CSprite {
 public:
  static constexpr int32_t kVersion = 800;

  int32_t origin_x = 0;
  int32_t origin_y = 0;
  std::vector<TBitmap32> images;
  bool separate_masks = false;
  // One per image with separate masks, else one; none without images.
  std::vector<TMask> masks;

  // Derived from images and masks by ComputeDerived(), which Read() calls.
  int32_t width = 0;
  int32_t height = 0;
  int32_t bbox_left = 0;
  int32_t bbox_top = 0;
  int32_t bbox_right = 0;
  int32_t bbox_bottom = 0;

  // False on a wrong version, or a mask whose size differs from its image.
  bool Read(CStream& s);
  void Write(CStream& s) const;

  bool operator==(const CSprite&) const = default;
  void ComputeDerived();
};

}  // namespace qv
