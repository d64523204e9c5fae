#pragma once
// Reading and saving what the back buffer shows: PNG for a ".png" name, a Windows
// bitmap otherwise.
#include <cstdint>
#include <optional>
#include <string>

#include "base/bitmap32.h"

namespace qv {

struct GraphicsState;

// The rectangle of the back buffer as a picture: the screen has no transparency.
std::optional<TBitmap32> ReadScreenPicture(GraphicsState& g, int32_t x, int32_t y, int32_t w, int32_t h);

// The image as PNG (alpha kept) for a ".png" name, any case, else as a 32-bit Windows bitmap.
bool SaveImageFile(const TBitmap32& image, const std::string& file_name, std::string* reason = nullptr);

// On failure `reason`, when given, says why.
bool SaveScreen(GraphicsState& g, const std::string& file_name, int32_t x, int32_t y, int32_t w, int32_t h,
                std::string* reason = nullptr);
bool SaveWholeScreen(GraphicsState& g, const std::string& file_name, std::string* reason = nullptr);
// "screenshot" + n + ".png" for the smallest n from 100 that names no file yet.
bool TakeScreenshot(GraphicsState& g);

}  // namespace qv
