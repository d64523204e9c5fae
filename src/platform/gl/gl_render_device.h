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

}  // namespace qv
