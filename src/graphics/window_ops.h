#pragma once
// The window operations behind the window functions: every setter remembers the
// current geometry first and applies the style last.
#include <cstdint>

namespace qv {

struct GraphicsState;

void StoreWindowGeometry(GraphicsState& g);
void ApplyWindowStyle(GraphicsState& g);
void SetWindowPosition(GraphicsState& g, int32_t x, int32_t y);
void SetWindowSize(GraphicsState& g, int32_t w, int32_t h);
void SetWindowRectangle(GraphicsState& g, int32_t x, int32_t y, int32_t w, int32_t h);
void CenterWindow(GraphicsState& g);
void DefaultWindow(GraphicsState& g);
void SetRegionSize(GraphicsState& g, int32_t w, int32_t h, bool adapt);
void SetRegionScale(GraphicsState& g, double scale, bool adapt);
// Mouse in client coordinates, and in region coordinates.
void ClientMouse(GraphicsState& g, int32_t& x, int32_t& y);
void RegionMouse(GraphicsState& g, int32_t& x, int32_t& y);
// Moves the mouse to a region position.
void SetRegionMouse(GraphicsState& g, double x, double y);

}  // namespace qv
