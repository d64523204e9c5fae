/*
 * Keeps the game's textures in a vector of slots whose index is the id the games see. Create takes
 * the first free slot and makes a power-of-two device texture; Upload fills it through
 * PaddedImage. FromImage and FromAlphaMap chain the two and free the slot again if the upload
 * fails. Free resets a slot, so a later Create can hand out its id again.
 */
#include "graphics/texture_table.h"

#include <algorithm>

#include "base/bitmap32.h"

namespace qv {

// Doubling stops at 2^30 so p cannot overflow; e.g. 100 gives 128, 128 stays 128, and any n ≤ 1
// gives 1.
int32_t PowerOfTwoAtLeast(int32_t n) {
  int32_t p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

TBitmap32 PaddedImage(const TBitmap32& image, int32_t tex_width, int32_t tex_height) {
  if (image.width == tex_width && image.height == tex_height) return image;
  // One column and one row wider than the image, but never wider than the texture; e.g. a 100×64
  // image in a 128×64 texture gives 101×64, with column 100 copying column 99.
  const int32_t w = std::min(image.width + 1, tex_width), h = std::min(image.height + 1, tex_height);
  TBitmap32 out(w, h);
  for (int32_t y = 0; y < h; ++y) {
    const int32_t sy = std::min(y, image.height - 1);
    for (int32_t x = 0; x < w; ++x) out.At(x, y) = image.At(std::min(x, image.width - 1), sy);
  }
  return out;
}

int32_t TextureTable::Create(int32_t width, int32_t height) {
  if (width < 1 || height < 1) return -1;
  const int32_t tw = PowerOfTwoAtLeast(width), th = PowerOfTwoAtLeast(height);
  DeviceTexture t = device_->CreateTexture(tw, th);
  if (t == kNoDeviceTexture) return -1;
  size_t slot = 0;
  while (slot < entries_.size() && entries_[slot].exists) ++slot;
  if (slot == entries_.size()) entries_.emplace_back();
  entries_[slot] = {t, width, height, tw, th, true};
  return int32_t(slot);
}

bool TextureTable::Upload(int32_t id, const TBitmap32& image) {
  if (!Exists(id)) return false;
  const RTexture& e = entries_[size_t(id)];
  // An image of another size, or whose pixel count does not match its size, is refused, so
  // PaddedImage reads only inside it.
  if (image.width != e.width || image.height != e.height || image.pixels.size() != size_t(e.width) * size_t(e.height))
    return false;
  TBitmap32 padded = PaddedImage(image, e.tex_width, e.tex_height);
  return device_->UploadTexture(e.texture, padded.width, padded.height, padded.pixels.data());
}

int32_t TextureTable::FromImage(const TBitmap32* image) {
  if (!image) return -1;
  int32_t id = Create(image->width, image->height);
  if (id < 0) return -1;
  if (!Upload(id, *image)) {
    Free(id);
    return -1;
  }
  return id;
}

int32_t TextureTable::FromAlphaMap(int32_t width, int32_t height, const uint8_t* alpha) {
  if (width < 1 || height < 1 || !alpha) return -1;
  TBitmap32 image(width, height);
  // Alpha goes in the top byte and all other bits are set, so each pixel is white with the given
  // alpha.
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = (uint32_t(alpha[i]) << 24) | 0xFFFFFFu;
  return FromImage(&image);
}

void TextureTable::Free(int32_t id) {
  if (!Exists(id)) return;
  device_->FreeTexture(entries_[size_t(id)].texture);
  entries_[size_t(id)] = RTexture{};
}

void TextureTable::Clear() {
  for (size_t i = 0; i < entries_.size(); ++i) Free(int32_t(i));
  entries_.clear();
}

double TextureTable::WidthFraction(int32_t id) const {
  const RTexture* e = Get(id);
  return e ? double(e->width) / e->tex_width : 1.0;
}

double TextureTable::HeightFraction(int32_t id) const {
  const RTexture* e = Get(id);
  return e ? double(e->height) / e->tex_height : 1.0;
}

}  // namespace qv
