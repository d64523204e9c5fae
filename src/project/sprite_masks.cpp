/*
 * Builds sprite collision masks, either from frame alpha or from grey mask pictures in a folder,
 * each mask with its bounding box. Every builder fills the mask bits first and then calls
 * SetBoxFromBits. LoadMaskPictures checks the picture count and sizes against the sprite's frames
 * and can override the boxes from the options' mask_boxes. It reports problems by appending
 * located messages to `errors`.
 */
#include "project/sprite_masks.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "project/pack_error.h"
#include "project/png_files.h"
#include "project/toml_table.h"
#include "resources/sprite.h"

namespace qv {

namespace fs = std::filesystem;

// The box starts inverted, so the first set bit replaces every side. Set bits at (2,3) and (5,1)
// give left 2, top 1, right 5, bottom 3. A mask with no set bits gets a box of all zeros.
void SetBoxFromBits(TMask& mask) {
  mask.left = mask.width - 1;
  mask.top = mask.height - 1;
  mask.right = 0;
  mask.bottom = 0;
  bool any = false;
  for (int32_t y = 0; y < mask.height; ++y)
    for (int32_t x = 0; x < mask.width; ++x) {
      if (!mask.Bit(x, y)) continue;
      any = true;
      mask.left = std::min(mask.left, x);
      mask.top = std::min(mask.top, y);
      mask.right = std::max(mask.right, x);
      mask.bottom = std::max(mask.bottom, y);
    }
  if (!any) mask.left = mask.top = mask.right = mask.bottom = 0;
}

TMask MaskFromAlpha(const TBitmap32& image, int alpha_tolerance) {
  TMask mask(image.width, image.height);
  for (int32_t y = 0; y < image.height; ++y)
    for (int32_t x = 0; x < image.width; ++x) mask.SetBit(x, y, int(image.At(x, y) >> 24) > alpha_tolerance);
  SetBoxFromBits(mask);
  return mask;
}

TMask SharedMaskFromAlpha(const std::vector<TBitmap32>& images, int alpha_tolerance) {
  // `images` must not be empty. The shared mask has the first frame's size; larger frames are cut
  // to it, and smaller ones add only their own area.
  TBitmap32 merged(images[0].width, images[0].height);
  for (const TBitmap32& image : images)
    for (int32_t y = 0; y < std::min(image.height, merged.height); ++y)
      for (int32_t x = 0; x < std::min(image.width, merged.width); ++x)
        merged.At(x, y) = std::max(merged.At(x, y) & 0xFF000000u, image.At(x, y) & 0xFF000000u);
  return MaskFromAlpha(merged, alpha_tolerance);
}

void LoadMaskPictures(const std::string& folder, const std::optional<TomlTable>& options, CSprite& sprite,
                      std::vector<std::string>& errors) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  // Sorted paths put the pictures in frame order, so the i-th file belongs to frame i.
  std::sort(files.begin(), files.end());
  // A sprite with no frames wants no pictures, separate masks want one per frame, and otherwise
  // one shared mask is wanted.
  const size_t wanted = sprite.images.empty() ? 0 : sprite.separate_masks ? sprite.images.size() : 1;
  if (files.size() != wanted) {
    errors.push_back(Located(folder, 0, 0, "holds " + std::to_string(files.size()) + " mask pictures, the sprite needs " +
                                               std::to_string(wanted)));
    return;
  }
  std::vector<TMask> masks;
  for (size_t i = 0; i < files.size(); ++i) {
    GrayPicture picture = LoadGrayPng(files[i].string());
    const TBitmap32& frame = sprite.images[i];
    if (picture.width != frame.width || picture.height != frame.height) {
      errors.push_back(Located(files[i].string(), 0, 0, "a mask picture has the size of its frame"));
      return;
    }
    TMask mask(picture.width, picture.height);
    // A grey level of 128 or more sets the bit. Bytes are copied index for index, so the picture's
    // size must equal its frame's size, which is checked above.
    for (size_t p = 0; p < picture.gray.size(); ++p) mask.bits[p] = picture.gray[p] >= 128 ? 1 : 0;
    SetBoxFromBits(mask);
    masks.push_back(std::move(mask));
  }
  // Explicit boxes replace the ones computed from the bits, for example mask_boxes = [[0, 0, 15,
  // 15]] for a single mask.
  if (options && options->Has("mask_boxes")) {
    const std::string file = options->File();
    const int line = options->Line("mask_boxes");
    std::vector<std::vector<double>> boxes = options->RealRows("mask_boxes");
    if (boxes.size() != masks.size()) {
      errors.push_back(Located(file, line, 0, "'mask_boxes': one box per mask picture"));
      return;
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
      const bool whole = std::all_of(boxes[i].begin(), boxes[i].end(),
                                     [](double v) { return v == std::trunc(v) && v >= -1e9 && v <= 1e9; });
      if (boxes[i].size() != 4 || !whole) {
        errors.push_back(Located(file, line, 0, "'mask_boxes': a box is [left, top, right, bottom] in whole numbers"));
        return;
      }
      TMask& mask = masks[i];
      mask.left = int32_t(boxes[i][0]);
      mask.top = int32_t(boxes[i][1]);
      mask.right = int32_t(boxes[i][2]);
      mask.bottom = int32_t(boxes[i][3]);
      if (!mask.BoxInside()) {
        errors.push_back(Located(file, line, 0, "'mask_boxes': a box lies inside its mask"));
        return;
      }
    }
  }
  // The masks are only replaced once every check has passed; any error returns early and leaves
  // sprite.masks as it was.
  sprite.masks = std::move(masks);
}

}  // namespace qv
