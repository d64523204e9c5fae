#pragma once
// A window with an OpenGL 3.3 core context made current, and the device drawing in it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/render_device.h"

struct SDL_Window;

namespace qv {

struct GlWindow {
  SDL_Window* window = nullptr;
  void* context = nullptr;
  std::unique_ptr<RenderDevice> device;
  bool owns_video = false;  // video was started for this window, and ends with it
  // With vsync the swap is finished before it returns, so that `last_swap` (a
  // performance-counter reading) dates a vertical blank.
  bool finish_swaps = false;
  uint64_t last_swap = 0;
  // Drawn over the presented frame just before it is shown (a modal window on a
  // full-screen game).
  std::function<void()> before_swap;

  GlWindow() = default;
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;
  ~GlWindow();
};

// `offscreen` uses SDL's offscreen video driver (EGL, no display needed) and a window
// nobody sees. nullptr, with the reason in `error`, when no context can be had.
std::unique_ptr<GlWindow> OpenGlWindow(bool offscreen, int width, int height, std::string* error);

// Makes `context` current on `window` again, even where SDL believes it already is (it
// would skip the call, and after a window was destroyed it may be wrong). Nothing
// happens when either is null.
void MakeGlCurrent(SDL_Window* window, void* context);

}  // namespace qv
