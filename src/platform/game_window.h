#pragma once
// The game's window as the display code needs it: client rectangle in screen pixels,
// styles, caption, cursor, mouse and the display mode. Without a real window (headless)
// the same calls keep their values in memory, on a virtual 1024×768 screen.
#include <cstdint>
#include <string>

#include "platform/render_device.h"

namespace qv {

struct WindowStyle {
  bool border = true;
  bool caption_buttons = true;
  bool sizeable = true;
  bool fullscreen = false;
  bool stay_on_top = false;
  bool operator==(const WindowStyle&) const = default;
};

struct DisplayMode {
  int32_t width = 0, height = 0, bits_per_pixel = 0, frequency = 0;
};

class GameWindow {
 public:
  virtual ~GameWindow() = default;

  // Opens (once) the window and its drawing device; false when neither can be had.
  virtual bool Open() = 0;
  virtual RenderDevice& Device() = 0;

  virtual void SetStyle(const WindowStyle& style) = 0;
  // The client area in screen pixels; the outer frame is placed around it.
  virtual void SetClientRect(const DeviceRect& r) = 0;
  virtual DeviceRect ClientRect() = 0;
  // Outer size minus client size, as last measured.
  virtual void FrameSize(int32_t& width, int32_t& height) = 0;
  // Smallest client size the user may resize to (0 × 0: no limit).
  virtual void SetMinimumClientSize(int32_t width, int32_t height) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool Visible() = 0;
  // Caption bytes are single-byte text; the backend converts them for the system.
  virtual void SetCaption(const std::string& caption) = 0;
  virtual std::string Caption() = 0;
  // A cursor constant (0 default, -1 none, -2 ... the system shapes).
  virtual void SetCursor(int32_t cursor) = 0;

  // Mouse in screen pixels.
  virtual void MousePosition(int32_t& x, int32_t& y) = 0;
  virtual void SetMousePosition(int32_t x, int32_t y) = 0;

  virtual DisplayMode CurrentDisplayMode() = 0;
  // Fields below 1 keep their current value. With `test_only` nothing changes.
  virtual bool ChangeDisplayMode(const DisplayMode& mode, bool test_only) = 0;
  virtual void RestoreDisplayMode() = 0;
  // Waits for the next vertical blank where the system can; returns at once otherwise.
  virtual void WaitVerticalBlank() = 0;
  virtual void SetVsync(bool on) = 0;
  // A number that names the window to the system (never an address); 0 before it opens.
  virtual uint64_t Handle() { return 0; }
};

}  // namespace qv
