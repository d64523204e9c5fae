/*
 * Loads sprite and background pictures at run time from ordinary image files or from the editor's
 * own formats. Image files go through LoadImageFrames, are split into sub-images (GIF frames, or
 * equal strips of one picture), and then pass through ApplyLoadTransparency. Editor files are
 * opened by OpenEditorFile, which checks the magic number and returns the decompressed block. The
 * readers then check a version and read fields in the stored order. The result is built in a local
 * and moved into the caller's object only at the end, so a failure leaves that object untouched.
 * StreamError thrown while reading becomes false.
 */
#include "graphics/image_resource_files.h"

#include <algorithm>

#include "base/cstream.h"
#include "graphics/bitmap_ops.h"
#include "graphics/collision_masks.h"
#include "graphics/image_files/image_loader.h"
#include "resources/image_record.h"
#include "resources/sprite.h"

namespace qv {

namespace {

constexpr int32_t kFileMagic = 1234321;
constexpr int32_t kSpriteFileVersion = 800;
constexpr int32_t kBackgroundFileVersion = 710;
// The olive the editor fills a GIF's canvas with before each frame.
constexpr uint32_t kGifCanvas = 0xFF408000u;

// The block of an editor file after its number; nothing for another number.
std::optional<CStream> OpenEditorFile(const std::string& path) {
  CStream file = CStream::LoadFromFile(path);
  if (file.ReadInteger() != kFileMagic) return std::nullopt;
  return file.ReadCompressed();
}

}  // namespace

std::optional<std::vector<TBitmap32>> LoadSpriteImages(const std::string& path, int32_t count, bool remove_back,
                                                       bool smooth) {
  std::optional<std::vector<TBitmap32>> frames = LoadImageFrames(path);
  if (!frames || frames->empty()) return std::nullopt;
  std::vector<TBitmap32> images;
  if (LowerExtension(path) == ".gif") {
    for (TBitmap32& frame : *frames) {
      for (uint32_t& p : frame.pixels)
        if ((p >> 24) == 0) p = kGifCanvas;
      images.push_back(std::move(frame));
    }
  } else {
    const TBitmap32& whole = frames->front();
    if (whole.width < 1 || whole.height < 1) return std::nullopt;
    // Each strip is at least 1 pixel wide, and leftover columns are dropped: width 10 and count 3
    // give three strips 3 wide, with column 9 unused.
    const int32_t n = std::clamp(count, 1, whole.width);
    const int32_t w = whole.width / n;
    for (int32_t i = 0; i < n; ++i) {
      TBitmap32 part(w, whole.height);
      CopyRect(part, whole, i * w, 0, w, whole.height, 0, 0);
      images.push_back(std::move(part));
    }
  }
  for (TBitmap32& image : images) ApplyLoadTransparency(image, remove_back, smooth);
  return images;
}

std::optional<TBitmap32> LoadBackgroundImage(const std::string& path, bool remove_back, bool smooth) {
  std::optional<TBitmap32> image = LoadImageFile(path);
  if (!image || image->width < 1 || image->height < 1) return std::nullopt;
  ApplyLoadTransparency(*image, remove_back, smooth);
  return image;
}

bool ReadSpriteFile(const std::string& path, CSprite& sprite) {
  try {
    std::optional<CStream> block = OpenEditorFile(path);
    // The version must match exactly.
    if (!block || block->ReadInteger() != kSpriteFileVersion) return false;
    CSprite read;
    read.origin_x = block->ReadInteger();
    read.origin_y = block->ReadInteger();
    const int32_t count = block->ReadInteger();
    // Every image record takes at least its three integers.
    if (count < 0 || uint64_t(count) * 12 > block->Remaining()) return false;
    for (int32_t i = 0; i < count; ++i) {
      TBitmap32 image;
      if (!ReadImageRecord(*block, image)) return false;
      // Every sub-image must have the first one's size.
      if (!read.images.empty() && (image.width != read.images[0].width || image.height != read.images[0].height))
        return false;
      FixTransparentColors(image);
      read.images.push_back(std::move(image));
    }
    MaskOptions o;
    // The mask settings follow the images in this fixed order.
    o.box_mode = block->ReadInteger();
    o.shape = block->ReadInteger();
    o.separate = block->ReadBoolean();
    o.tolerance = block->ReadInteger();
    o.left = block->ReadInteger();
    o.right = block->ReadInteger();
    o.bottom = block->ReadInteger();
    o.top = block->ReadInteger();
    MakeSpriteMasks(read, o);
    // The only place the caller's sprite changes.
    sprite = std::move(read);
    return true;
  } catch (const StreamError&) {
    return false;
  }
}

bool ReadBackgroundFile(const std::string& path, TBitmap32& image) {
  try {
    std::optional<CStream> block = OpenEditorFile(path);
    if (!block || block->ReadInteger() != kBackgroundFileVersion) return false;
    block->ReadBoolean();  // the editor's tile settings
    // Six integers are read and discarded so the image record is read from its place.
    for (int i = 0; i < 6; ++i) block->ReadInteger();
    TBitmap32 read;
    if (!ReadImageRecord(*block, read) || read.width < 1 || read.height < 1) return false;
    FixTransparentColors(read);
    image = std::move(read);
    return true;
  } catch (const StreamError&) {
    return false;
  }
}

}  // namespace qv
