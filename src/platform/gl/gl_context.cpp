/*
 * Creates the SDL window with an OpenGL 3.3 core context and the GL render device that draws in
 * it, and tears them down in reverse order. OpenGlWindow loads the GL functions and starts SDL
 * video if it is not already running. It then makes the hidden window and its context current and
 * gives the device a presenter whose callbacks read the drawable size and swap the window. Leak
 * reporting is paused for all of this, so the driver's lasting allocations made while the context
 * is created are not reported.
 */
#include "platform/gl/gl_context.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/gl/gl_functions.h"
#include "platform/gl/gl_render_device.h"

// Present only in builds with the leak checker. The GL driver keeps a few blocks it
// never frees from the time its context is made; they are not ours to report.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace qv {

namespace {

struct DriverAllocationsIgnored {
  DriverAllocationsIgnored() {
    if (__lsan_disable) __lsan_disable();
  }
  ~DriverAllocationsIgnored() {
    if (__lsan_enable) __lsan_enable();
  }
};

}  // namespace

// The device goes first, while its context still exists, because freeing its GL objects needs that
// context; video is quit only when this window started it.
GlWindow::~GlWindow() {
  device.reset();
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  if (owns_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<GlWindow> OpenGlWindow(bool offscreen, int width, int height, std::string* error) {
  DriverAllocationsIgnored ignored;
  auto fail = [&](const char* what) -> std::unique_ptr<GlWindow> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (!LoadGlFunctions(error)) return nullptr;
  auto gl = std::make_unique<GlWindow>();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Stop signals are caught by stop_signals.h; SDL's own would swallow them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("video");
    gl->owns_video = true;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  if (!offscreen) flags |= SDL_WINDOW_RESIZABLE;
  gl->window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!gl->window) return fail("window");
  gl->context = SDL_GL_CreateContext(gl->window);
  if (!gl->context) return fail("context");
  SDL_GL_MakeCurrent(gl->window, gl->context);
  SDL_Window* window = gl->window;
  GlPresenter presenter;
  // Offscreen windows get an empty presenter, so Present sees a zero drawable size and shows
  // nothing.
  if (!offscreen) {
    presenter.drawable_size = [window](int32_t& w, int32_t& h) { SDL_GL_GetDrawableSize(window, &w, &h); };
    GlWindow* self = gl.get();
    presenter.swap = [self] {
      if (self->before_swap) self->before_swap();
      SDL_GL_SwapWindow(self->window);
      if (self->finish_swaps) glFinish();
      self->last_swap = SDL_GetPerformanceCounter();
    };
  }
  gl->device = MakeGlRenderDevice(std::move(presenter));
  // Returning through fail drops gl, and its destructor frees the window and context made so far.
  if (!gl->device) return fail("device");
  return gl;
}

void MakeGlCurrent(SDL_Window* window, void* context) {
  if (!window || !context) return;
  SDL_GL_MakeCurrent(window, nullptr);
  SDL_GL_MakeCurrent(window, context);
}

}  // namespace qv
