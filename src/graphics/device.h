#pragma once
// The device as the game uses it: creation and reset, the used area of the back
// buffer, viewport and 2D camera, presenting, reading pixels back.
#include <cstdint>
#include <optional>

#include "base/bitmap32.h"
#include "platform/render_device.h"

namespace qv {

struct GraphicsState;

bool InitDevice(GraphicsState& g, int32_t width, int32_t height, bool vsync);
bool ResetDevice(GraphicsState& g);
// The device states that follow the switches: blending, filtering, stage, addressing.
void ApplyRenderStates(GraphicsState& g);
// Drawing quads forces clamped addressing until the repeat switch is set again.
void SetTextureAddressingClamp(GraphicsState& g);
void SetUsedArea(GraphicsState& g, int32_t w, int32_t h);
void SetViewport(GraphicsState& g, int32_t x, int32_t y, int32_t w, int32_t h);
void SetViewProjection(GraphicsState& g, double x, double y, double w, double h, double angle);
void PresentFrame(GraphicsState& g);
void RepaintFrame(GraphicsState& g);
// A rectangle of the used area; nothing when it is empty after clipping.
std::optional<TBitmap32> ReadBackBuffer(GraphicsState& g, int32_t x, int32_t y, int32_t w, int32_t h);
// The pixel as a game colour; 0 when it cannot be read.
int32_t ReadBackBufferPixel(GraphicsState& g, int32_t x, int32_t y);

}  // namespace qv
