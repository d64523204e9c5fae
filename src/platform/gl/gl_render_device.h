#pragma once
// The fixed-function device reproduced on OpenGL 3.3 core. The caller makes the
// context current before creating it and keeps it current while it is used.
#include <functional>
#include <memory>

#include "platform/render_device.h"

namespace qv {

struct GlPresenter {
  std::function<void(int32_t&, int32_t&)> drawable_size;  // window size in pixels
  std::function<void()> swap;                              // shows the window's buffer
};

// nullptr when the context lacks what the device needs.
std::unique_ptr<RenderDevice> MakeGlRenderDevice(GlPresenter presenter);
// Shows the last presented frame once more (a repaint while the game does not step);
// false when `device` is not a GL device or has presented nothing yet.
bool PresentLastFrameAgain(RenderDevice& device);

}  // namespace qv
