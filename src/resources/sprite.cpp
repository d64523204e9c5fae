/*
 * Reads and writes a sprite: origin, counted images, a separate-masks flag, then masks. There is
 * one mask per image when masks are separate, one shared mask otherwise, and none when there are
 * no images. Each mask must match the size of the image it covers. After reading, ComputeDerived
 * sets width, height and the bounding box from the first image and the masks. Write emits whatever
 * masks the sprite holds, so masks must agree with separate_masks for the output to read back.
 */
#include "resources/sprite.h"

#include <algorithm>

#include "base/cstream.h"
#include "resources/image_record.h"
#include "resources/read_checks.h"

namespace qv {

namespace {

constexpr size_t kMinImageRecordBytes = 12;
constexpr size_t kMinMaskRecordBytes = 28;

bool MaskFits(const TMask& mask, const TBitmap32& image) {
  return mask.width == image.width && mask.height == image.height;
}

}  // namespace

bool CSprite::Read(CStream& s) {
  *this = CSprite();
  if (s.ReadInteger() != kVersion) return false;
  origin_x = s.ReadInteger();
  origin_y = s.ReadInteger();
  const int32_t image_count = ReadCount(s, kMinImageRecordBytes);
  images.resize(size_t(image_count));
  for (TBitmap32& image : images)
    if (!ReadImageRecord(s, image)) return false;
  separate_masks = s.ReadBoolean();
  if (image_count > 0) {
    const int32_t mask_count = separate_masks ? image_count : 1;
    // Checks that the remaining bytes can hold every mask before masks is resized.
    RequireRemaining(s, uint64_t(mask_count) * kMinMaskRecordBytes);
    masks.resize(size_t(mask_count));
    for (size_t i = 0; i < masks.size(); ++i) {
      if (!masks[i].Read(s)) return false;
      // Collision tests index the mask with image coordinates.
      if (!MaskFits(masks[i], images[separate_masks ? i : 0])) return false;
    }
  }
  ComputeDerived();
  return true;
}

void CSprite::Write(CStream& s) const {
  s.WriteInteger(kVersion);
  s.WriteInteger(origin_x);
  s.WriteInteger(origin_y);
  s.WriteInteger(int32_t(images.size()));
  for (const TBitmap32& image : images) WriteImageRecord(s, image);
  s.WriteBoolean(separate_masks);
  if (images.empty()) return;
  for (const TMask& mask : masks) mask.Write(s);
}

void CSprite::ComputeDerived() {
  width = images.empty() ? 0 : images[0].width;
  height = images.empty() ? 0 : images[0].height;
  bbox_left = bbox_top = bbox_right = bbox_bottom = 0;
  if (images.empty() || masks.empty()) return;
  if (!separate_masks) {
    bbox_left = masks[0].left;
    bbox_top = masks[0].top;
    bbox_right = masks[0].right;
    bbox_bottom = masks[0].bottom;
    return;
  }
  // With separate masks, the box starts at (width-1, height-1, 0, 0) and widens by min and max to
  // the union of all masks; masks with left 3 and 5 give bbox_left 3.
  bbox_left = width - 1;
  bbox_top = height - 1;
  for (const TMask& mask : masks) {
    bbox_left = std::min(bbox_left, mask.left);
    bbox_top = std::min(bbox_top, mask.top);
    bbox_right = std::max(bbox_right, mask.right);
    bbox_bottom = std::max(bbox_bottom, mask.bottom);
  }
}

}  // namespace qv
