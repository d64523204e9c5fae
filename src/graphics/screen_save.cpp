/*
 * Reads a rectangle of the back buffer as a picture and saves it, or any image, by extension. A
 * ".png" name goes through the PNG writer; any other name gets an encoded bitmap written whole.
 * SaveScreen, SaveWholeScreen and TakeScreenshot all narrow down to ReadScreenPicture and
 * SaveImageFile.
 */
#include "graphics/screen_save.h"

#include <filesystem>
#include <optional>

#include "base/bmp.h"
#include "graphics/device.h"
#include "graphics/graphics_state.h"
#include "graphics/image_files/image_loader.h"
#include "graphics/image_files/png_writer.h"

namespace qv {

std::optional<TBitmap32> ReadScreenPicture(GraphicsState& g, int32_t x, int32_t y, int32_t w, int32_t h) {
  std::optional<TBitmap32> image = ReadBackBuffer(g, x, y, w, h);
  if (image)
    for (uint32_t& p : image->pixels) p |= 0xFF000000u;
  return image;
}

bool SaveScreen(GraphicsState& g, const std::string& file_name, int32_t x, int32_t y, int32_t w, int32_t h,
                std::string* reason) {
  std::optional<TBitmap32> image = ReadScreenPicture(g, x, y, w, h);
  if (!image) {
    if (reason) *reason = "no frame was drawn";
    return false;
  }
  return SaveImageFile(*image, file_name, reason);
}

bool SaveImageFile(const TBitmap32& image, const std::string& file_name, std::string* reason) {
  if (LowerExtension(file_name) == ".png") return SavePngFile(image, file_name, reason);
  return WriteWholeFile(file_name, EncodeBmp(image), reason);
}

bool SaveWholeScreen(GraphicsState& g, const std::string& file_name, std::string* reason) {
  return SaveScreen(g, file_name, 0, 0, g.switches.used_w, g.switches.used_h, reason);
}

bool TakeScreenshot(GraphicsState& g) {
  for (int n = 100; n < 1000000; ++n) {
    std::string name = "screenshot" + std::to_string(n) + ".png";
    std::error_code ec;
    // The error_code form never throws, and a name whose check fails is tried as if free. After n
    // reaches 999999 the screenshot fails.
    if (!std::filesystem::exists(name, ec)) return SaveWholeScreen(g, name);
  }
  return false;
}

}  // namespace qv
