#pragma once
// Saving what the back buffer shows: PNG for a ".png" name, a Windows bitmap otherwise.
#include <cstdint>
#include <string>

namespace qv {

struct GraphicsState;

bool SaveScreen(GraphicsState& g, const std::string& file_name, int32_t x, int32_t y, int32_t w, int32_t h);
bool SaveWholeScreen(GraphicsState& g, const std::string& file_name);
// "screenshot" + n + ".png" for the smallest n from 100 that names no file yet.
bool TakeScreenshot(GraphicsState& g);

}  // namespace qv
