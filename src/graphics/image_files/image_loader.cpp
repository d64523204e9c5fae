/*
 * Reads a whole file into memory and picks a decoder by the lower-cased extension alone, never by
 * the bytes. Single-image results are wrapped as one-element lists so callers see one shape.
 * LoadImageFile keeps only the first frame.
 */
#include "graphics/image_files/image_loader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "base/bmp.h"
#include "graphics/image_files/image_decoders.h"

namespace qv {

namespace {

std::optional<std::vector<TBitmap32>> One(std::optional<TBitmap32> image) {
  if (!image) return std::nullopt;
  return std::vector<TBitmap32>{std::move(*image)};
}

}  // namespace

std::string LowerExtension(const std::string& name) {
  size_t dot = name.find_last_of('.');
  size_t slash = name.find_last_of("/\\");
  // A dot before the last separator belongs to a directory, so "a.b/c" has no extension, while
  // "pic.PNG" gives ".png".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = name.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext;
}

std::optional<std::vector<TBitmap32>> LoadImageFrames(const std::string& file_name) {
  std::ifstream in(file_name, std::ios::binary);
  if (!in) return std::nullopt;
  // An empty file still reaches the decoder, with size 0.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const uint8_t* d = bytes.data();
  const size_t n = bytes.size();
  const std::string ext = LowerExtension(file_name);
  if (ext == ".bmp") {
    std::optional<TBitmap32> image = DecodeBmp(d, n);
    if (image) MakeOpaqueIfAlphaAllZero(*image);
    return One(std::move(image));
  }
  if (ext == ".png") return One(DecodePng(d, n));
  if (ext == ".jpg" || ext == ".jpeg" || ext == ".jpe" || ext == ".jfif") return One(DecodeJpeg(d, n));
  if (ext == ".gif") return DecodeGif(d, n);
  if (ext == ".ico") return One(DecodeIco(d, n));
  // An unlisted extension gives nothing, whatever the bytes hold.
  return std::nullopt;
}

std::optional<TBitmap32> LoadImageFile(const std::string& file_name) {
  std::optional<std::vector<TBitmap32>> frames = LoadImageFrames(file_name);
  if (!frames || frames->empty()) return std::nullopt;
  return std::move(frames->front());
}

}  // namespace qv
