/*
 * Implements the game window on SDL with an OpenGL 3.3 context, created by Open or by the first
 * Device call. Until the window exists, the style, client rectangle, caption, visibility and vsync
 * are only stored, and Open applies them before showing it. If no GL window can be made, a render
 * device that draws nothing is returned, and the setters keep working on stored values. Display
 * modes change only under a full-screen window: ChangeDisplayMode records a chosen SDL mode,
 * ApplyFullScreen puts it in effect, and a failed switch restores the previous choice.
 */
#include "platform/sdl/sdl_game_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/gl/gl_context.h"
#include "base/text_encoding.h"

namespace qv {

namespace {

// Maps the games' negative cursor numbers to SDL system cursors; any number not listed gets the
// arrow.
SDL_SystemCursor SystemCursor(int32_t cursor) {
  switch (cursor) {
    case -3: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case -4: return SDL_SYSTEM_CURSOR_IBEAM;
    case -6: return SDL_SYSTEM_CURSOR_SIZENESW;
    case -7: case -15: return SDL_SYSTEM_CURSOR_SIZENS;
    case -8: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case -9: case -14: return SDL_SYSTEM_CURSOR_SIZEWE;
    case -11: case -17: return SDL_SYSTEM_CURSOR_WAIT;
    case -13: case -18: return SDL_SYSTEM_CURSOR_NO;
    case -19: return SDL_SYSTEM_CURSOR_WAITARROW;
    case -21: return SDL_SYSTEM_CURSOR_HAND;
    case -22: return SDL_SYSTEM_CURSOR_SIZEALL;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

DisplayMode ModeOf(const SDL_DisplayMode& m) {
  int bits = int(SDL_BITSPERPIXEL(m.format));
  // A packed 24-bit desktop is what the games know as 32 bits.
  if (bits == 24) bits = 32;
  return {m.w, m.h, bits, m.refresh_rate};
}

bool SameMode(const DisplayMode& a, const DisplayMode& b) {
  return a.width == b.width && a.height == b.height && a.bits_per_pixel == b.bits_per_pixel &&
         a.frequency == b.frequency;
}

// Sleeps all but the last millisecond, then polls the counter.
void WaitForCounter(uint64_t target) {
  // per_ms is at least 1, so a counter slower than 1 kHz cannot cause a division by zero. With a
  // 10 MHz counter and 5.5 ms to go, it sleeps 55000 / 10000 − 1 = 4 ms and spins for the rest.
  // With under 2 ms to go it only spins, and a target already passed returns at once.
  const uint64_t per_ms = std::max<uint64_t>(1, SDL_GetPerformanceFrequency() / 1000);
  uint64_t now = SDL_GetPerformanceCounter();
  if (target > now && target - now >= 2 * per_ms) SDL_Delay(Uint32((target - now) / per_ms - 1));
  while (SDL_GetPerformanceCounter() < target) {
  }
}

class DesktopGameWindow final : public SdlGameWindow {
 public:
  ~DesktopGameWindow() override {
    if (cursor_) SDL_FreeCursor(cursor_);
    gl_.reset();
  }

  GlWindow* Gl() override { return gl_.get(); }
  bool FullScreen() const override { return style_.fullscreen; }

  bool Open() override {
    if (gl_) return true;
    std::string error;
    gl_ = OpenGlWindow(false, client_.width, client_.height, &error);
    if (!gl_) {
      std::fprintf(stderr, "qvrun: no OpenGL 3.3 window (%s)\n", error.c_str());
      null_device_ = MakeNullRenderDevice();
      return false;
    }
    // Settings stored before the window existed are applied here, before it is shown.
    SDL_SetWindowTitle(gl_->window, caption_.c_str());
    SetVsync(vsync_);
    ApplyStyle();
    SDL_ShowWindow(gl_->window);
    return true;
  }

  // Open is called only while neither device exists, so after a failed open this keeps returning
  // the device that draws nothing instead of retrying every call.
  RenderDevice& Device() override {
    if (!gl_ && !null_device_) Open();
    return gl_ ? *gl_->device : *null_device_;
  }

  void SetStyle(const WindowStyle& style) override {
    style_ = style;
    ApplyStyle();
  }

  // While full screen the rectangle is only stored; ApplyStyle sets that size and position when
  // the window goes back to windowed. Sizes below 1 become 1.
  void SetClientRect(const DeviceRect& r) override {
    client_ = r;
    if (!gl_ || style_.fullscreen) return;
    SDL_SetWindowSize(gl_->window, std::max(1, r.width), std::max(1, r.height));
    SDL_SetWindowPosition(gl_->window, r.x, r.y);
  }

  // With a window, this reports the live position and size, so moves and resizes made by the user
  // show up.
  DeviceRect ClientRect() override {
    if (!gl_) return client_;
    DeviceRect r;
    SDL_GetWindowPosition(gl_->window, &r.x, &r.y);
    SDL_GetWindowSize(gl_->window, &r.width, &r.height);
    return r;
  }

  // Sums the border thicknesses on each axis; 0 × 0 when there is no window.
  void FrameSize(int32_t& width, int32_t& height) override {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (gl_) SDL_GetWindowBordersSize(gl_->window, &top, &left, &bottom, &right);
    width = left + right;
    height = top + bottom;
  }

  void SetMinimumClientSize(int32_t width, int32_t height) override {
    if (gl_) SDL_SetWindowMinimumSize(gl_->window, std::max(1, width), std::max(1, height));
  }

  void SetVisible(bool visible) override {
    visible_ = visible;
    if (!gl_) return;
    if (visible) SDL_ShowWindow(gl_->window);
    else SDL_HideWindow(gl_->window);
  }
  bool Visible() override { return visible_; }

  // The Windows-1252 caption is kept for Caption, and the window gets its UTF-8 form. An unchanged
  // caption returns before converting.
  void SetCaption(const std::string& caption) override {
    if (caption == raw_caption_) return;
    raw_caption_ = caption;
    caption_ = Windows1252ToUtf8(caption);
    if (gl_) SDL_SetWindowTitle(gl_->window, caption_.c_str());
  }
  std::string Caption() override { return raw_caption_; }
  uint64_t Handle() override { return gl_ ? SDL_GetWindowID(gl_->window) : 0; }

  // -1 hides the cursor and keeps its shape. Any other number shows it and replaces the previous
  // SDL cursor, which is freed first.
  void SetCursor(int32_t cursor) override {
    SDL_ShowCursor(cursor == -1 ? SDL_DISABLE : SDL_ENABLE);
    if (cursor == -1) return;
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = SDL_CreateSystemCursor(SystemCursor(cursor));
    if (cursor_) SDL_SetCursor(cursor_);
  }

  // Desktop coordinates, not relative to the window.
  void MousePosition(int32_t& x, int32_t& y) override { SDL_GetGlobalMouseState(&x, &y); }
  void SetMousePosition(int32_t x, int32_t y) override { SDL_WarpMouseGlobal(x, y); }

  // A chosen mode is in effect while the window is full screen; otherwise the
  // desktop's mode is.
  DisplayMode CurrentDisplayMode() override {
    if (chosen_mode_ && style_.fullscreen) return ModeOf(*chosen_mode_);
    SDL_DisplayMode desktop{};
    // When SDL cannot report the desktop mode, 1024 × 768 at 32 bits and 60 Hz is assumed.
    if (SDL_GetDesktopDisplayMode(DisplayIndex(), &desktop) != 0) return {1024, 768, 32, 60};
    return ModeOf(desktop);
  }

  // The screen changes modes only under a full-screen window: an accepted mode is
  // remembered and applied whenever the window is full screen. A mode is accepted
  // when the display lists it exactly; the desktop's mode always is.
  bool ChangeDisplayMode(const DisplayMode& wanted, bool test_only) override {
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(DisplayIndex(), &desktop) != 0) return false;
    // Fields below 1 in `wanted` are taken from the mode now in force: asking for {0, 0, 16, 0}
    // while a chosen 800 × 600 × 32 at 60 Hz stands means 800 × 600 × 16 at 60 Hz.
    DisplayMode now = ModeOf(chosen_mode_ ? *chosen_mode_ : desktop);
    DisplayMode full = {wanted.width >= 1 ? wanted.width : now.width, wanted.height >= 1 ? wanted.height : now.height,
                        wanted.bits_per_pixel >= 1 ? wanted.bits_per_pixel : now.bits_per_pixel,
                        wanted.frequency >= 1 ? wanted.frequency : now.frequency};
    std::optional<SDL_DisplayMode> found;
    // The desktop is checked first, so it matches even when the display's mode list leaves it out.
    if (SameMode(full, ModeOf(desktop))) found = desktop;
    for (int i = 0, n = SDL_GetNumDisplayModes(DisplayIndex()); i < n && !found; ++i) {
      SDL_DisplayMode m{};
      if (SDL_GetDisplayMode(DisplayIndex(), i, &m) == 0 && SameMode(full, ModeOf(m))) found = m;
    }
    if (!found || test_only) return found.has_value();
    std::optional<SDL_DisplayMode> before = chosen_mode_;
    // Choosing the desktop mode clears the choice, so full screen goes back to covering the
    // desktop with no mode switch.
    if (SameMode(full, ModeOf(desktop))) chosen_mode_.reset();
    else chosen_mode_ = found;
    // While windowed, ApplyFullScreen only keeps the window windowed, so the mode is stored for
    // later. On failure the previous choice is restored and applied again, and false is returned.
    if (ApplyFullScreen()) return true;
    chosen_mode_ = before;
    ApplyFullScreen();
    return false;
  }

  void RestoreDisplayMode() override {
    chosen_mode_.reset();
    ApplyFullScreen();
  }

  // The next vertical blank, reckoned from the last swap and the refresh rate: the
  // system offers no wait for the blank itself.
  void WaitVerticalBlank() override {
    if (!gl_) return;
    // SDL reports an unknown rate as 0, which is taken as 60 Hz. The wait ends at the first whole
    // period after the last swap that is still ahead: at 60 Hz, 25 ms after the swap gives
    // floor(1.5) + 1 = 2 periods, so about 33.3 ms after the swap.
    int rate = CurrentDisplayMode().frequency;
    if (rate <= 0) rate = 60;
    const double period = double(SDL_GetPerformanceFrequency()) / rate;
    const uint64_t now = SDL_GetPerformanceCounter();
    // A swap time of 0, or one later than now, anchors the count at now, so the wait is one full
    // period.
    const uint64_t anchor = gl_->last_swap && gl_->last_swap <= now ? gl_->last_swap : now;
    const double periods = std::floor(double(now - anchor) / period) + 1;
    WaitForCounter(anchor + uint64_t(periods * period));
  }

  // With vsync the swap itself waits for the vertical blank.
  void SetVsync(bool on) override {
    // Stored first, so Open applies the setting to a window made later.
    vsync_ = on;
    if (!gl_) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
    gl_->finish_swaps = on;
  }

 private:
  // The display that holds the window; 0 when there is no window or SDL reports an error.
  int DisplayIndex() {
    int index = gl_ ? SDL_GetWindowDisplayIndex(gl_->window) : 0;
    return index >= 0 ? index : 0;
  }

  // Full screen covers the desktop, or takes the screen in the chosen mode.
  bool ApplyFullScreen() {
    // With no window there is nothing to apply, and that counts as success. The chosen mode is set
    // on the window before switching to exclusive full screen, since that switch uses the window's
    // display mode.
    if (!gl_) return true;
    SDL_Window* w = gl_->window;
    if (!style_.fullscreen) return SDL_SetWindowFullscreen(w, 0) == 0;
    if (!chosen_mode_) return SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    if (SDL_SetWindowDisplayMode(w, &*chosen_mode_) != 0) return false;
    return SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN) == 0;
  }

  // Border, resizability, size and position are applied only while windowed; stay-on-top is
  // applied in both cases.
  void ApplyStyle() {
    if (!gl_) return;
    SDL_Window* w = gl_->window;
    ApplyFullScreen();
    if (!style_.fullscreen) {
      SDL_SetWindowBordered(w, style_.border ? SDL_TRUE : SDL_FALSE);
      SDL_SetWindowResizable(w, style_.sizeable ? SDL_TRUE : SDL_FALSE);
      SDL_SetWindowSize(w, std::max(1, client_.width), std::max(1, client_.height));
      SDL_SetWindowPosition(w, client_.x, client_.y);
    }
    SDL_SetWindowAlwaysOnTop(w, style_.stay_on_top ? SDL_TRUE : SDL_FALSE);
  }

  std::unique_ptr<GlWindow> gl_;
  std::unique_ptr<RenderDevice> null_device_;
  WindowStyle style_;
  DeviceRect client_{100, 100, 640, 480};
  bool visible_ = true;
  std::string raw_caption_, caption_;
  SDL_Cursor* cursor_ = nullptr;
  std::optional<SDL_DisplayMode> chosen_mode_;  // none: the desktop's mode
  bool vsync_ = false;
};

}  // namespace

std::unique_ptr<SdlGameWindow> MakeSdlGameWindow() { return std::make_unique<DesktopGameWindow>(); }

}  // namespace qv
