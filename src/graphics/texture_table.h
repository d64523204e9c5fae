#pragma once
// Every picture the game draws, as a device texture indexed by the ids the games see.
// Textures get power-of-two sizes; the image sits top-left, padded by one repeated
// column and row so that filtering at its right and bottom edge stays inside it.
#include <cstdint>
#include <vector>

#include "platform/render_device.h"

namespace qv {

struct TBitmap32;

struct RTexture {
  DeviceTexture texture = kNoDeviceTexture;
  int32_t width = 0, height = 0;
  int32_t tex_width = 0, tex_height = 0;
  bool exists = false;
};

int32_t PowerOfTwoAtLeast(int32_t n);
// The buffer actually uploaded: the image plus its edge padding, within the texture.
TBitmap32 PaddedImage(const TBitmap32& image, int32_t tex_width, int32_t tex_height);

class TextureTable {
 public:
  explicit TextureTable(RenderDevice& device) : device_(&device) {}

  int32_t Create(int32_t width, int32_t height);
  bool Upload(int32_t id, const TBitmap32& image);
  int32_t FromImage(const TBitmap32* image);
  // White pixels whose alpha is the byte at the same place (w × h bytes, rows top down).
  int32_t FromAlphaMap(int32_t width, int32_t height, const uint8_t* alpha);
  void Free(int32_t id);
  void Clear();

  bool Exists(int32_t id) const { return id >= 0 && size_t(id) < entries_.size() && entries_[size_t(id)].exists; }
  const RTexture* Get(int32_t id) const { return Exists(id) ? &entries_[size_t(id)] : nullptr; }
  double WidthFraction(int32_t id) const;
  double HeightFraction(int32_t id) const;
  // The device texture, or none for an invalid id.
  DeviceTexture DeviceOf(int32_t id) const { return Exists(id) ? entries_[size_t(id)].texture : kNoDeviceTexture; }
  size_t Size() const { return entries_.size(); }

 private:
  RenderDevice* device_;
  std::vector<RTexture> entries_;
};

}  // namespace qv
