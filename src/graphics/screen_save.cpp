#include "graphics/screen_save.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "base/bmp.h"
#include "graphics/device.h"
#include "graphics/graphics_state.h"
#include "graphics/image_files/png_writer.h"

namespace qv {

namespace {

bool HasPngExtension(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".png";
}

}  // namespace

bool SaveScreen(GraphicsState& g, const std::string& file_name, int32_t x, int32_t y, int32_t w, int32_t h,
                std::string* reason) {
  std::optional<TBitmap32> image = ReadBackBuffer(g, x, y, w, h);
  if (!image) {
    if (reason) *reason = "no frame was drawn";
    return false;
  }
  for (uint32_t& p : image->pixels) p |= 0xFF000000u;
  return SaveImageFile(*image, file_name, reason);
}

bool SaveImageFile(const TBitmap32& image, const std::string& file_name, std::string* reason) {
  if (HasPngExtension(file_name)) return SavePngFile(image, file_name, reason);
  return WriteWholeFile(file_name, EncodeBmp(image), reason);
}

bool SaveWholeScreen(GraphicsState& g, const std::string& file_name, std::string* reason) {
  return SaveScreen(g, file_name, 0, 0, g.switches.used_w, g.switches.used_h, reason);
}

bool TakeScreenshot(GraphicsState& g) {
  for (int n = 100; n < 1000000; ++n) {
    std::string name = "screenshot" + std::to_string(n) + ".png";
    std::error_code ec;
    if (!std::filesystem::exists(name, ec)) return SaveWholeScreen(g, name);
  }
  return false;
}

}  // namespace qv
