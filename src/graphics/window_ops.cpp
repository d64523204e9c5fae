/*
 * Changes the game window from the remembered state in g.win and maps the mouse between screen,
 * client and region coordinates. Each setter first calls StoreWindowGeometry to capture the
 * current client rectangle, then edits g.win, then calls ApplyWindowStyle to push style, rectangle
 * and minimum size to g.window. The `applying` flag is set only inside ApplyWindowStyle, and
 * StoreWindowGeometry returns early while it is set. Region size and scale changes also resize the
 * window when the fixed scale needs more room.
 */
#include "graphics/window_ops.h"

#include <algorithm>

#include "graphics/graphics_state.h"
#include "platform/game_window.h"

namespace qv {

namespace {

// The current display mode's size, used for centring.
void Screen(GraphicsState& g, int32_t& w, int32_t& h) {
  DisplayMode m = g.window.CurrentDisplayMode();
  w = m.width;
  h = m.height;
}

// The user may not shrink a fixed-scale window below the scaled region.
void ApplyMinimumSize(GraphicsState& g) {
  // Only a fixed positive scale sets a minimum, equal to the region times the scale. Stretch and
  // aspect modes remove any minimum.
  if (g.win.region_scale > 0) {
    IntPoint s = ScaledRegion(g.win);
    g.window.SetMinimumClientSize(s.x, s.y);
  } else {
    g.window.SetMinimumClientSize(0, 0);
  }
}

void LimitToScaledRegion(GraphicsState& g) {
  if (g.win.region_scale <= 0) return;
  IntPoint s = ScaledRegion(g.win);
  // Only grows the stored size, in 64-bit, so a client smaller than the scaled region is widened
  // to it.
  g.win.client_w = int32_t(std::max<int64_t>(g.win.client_w, s.x));
  g.win.client_h = int32_t(std::max<int64_t>(g.win.client_h, s.y));
}

}  // namespace

void StoreWindowGeometry(GraphicsState& g) {
  // In fullscreen the window's rectangle is not the windowed one, so the remembered rectangle is
  // kept for when fullscreen ends.
  if (g.win.fullscreen || g.win.applying) return;
  DeviceRect r = g.window.ClientRect();
  g.win.client_x = r.x;
  g.win.client_y = r.y;
  g.win.client_w = r.width;
  g.win.client_h = r.height;
  g.window.FrameSize(g.win.frame_w, g.win.frame_h);
}

void ApplyWindowStyle(GraphicsState& g) {
  g.win.applying = true;
  WindowStyle style;
  style.fullscreen = g.win.fullscreen;
  style.border = g.win.show_border;
  style.caption_buttons = g.win.show_icons;
  style.sizeable = g.win.sizeable;
  style.stay_on_top = g.win.stay_on_top;
  g.window.SetStyle(style);
  // In fullscreen only the style is applied; the remembered rectangle waits for the return to
  // windowed mode.
  if (!g.win.fullscreen) g.window.SetClientRect({g.win.client_x, g.win.client_y, g.win.client_w, g.win.client_h});
  // The minimum size is applied after the style, so it holds for the new style.
  ApplyMinimumSize(g);
  g.win.applying = false;
}

void SetWindowPosition(GraphicsState& g, int32_t x, int32_t y) {
  StoreWindowGeometry(g);
  g.win.client_x = x;
  g.win.client_y = y;
  ApplyWindowStyle(g);
}

void SetWindowSize(GraphicsState& g, int32_t w, int32_t h) {
  StoreWindowGeometry(g);
  g.win.client_w = w;
  g.win.client_h = h;
  LimitToScaledRegion(g);
  ApplyWindowStyle(g);
}

void SetWindowRectangle(GraphicsState& g, int32_t x, int32_t y, int32_t w, int32_t h) {
  StoreWindowGeometry(g);
  g.win.client_x = x;
  g.win.client_y = y;
  g.win.client_w = w;
  g.win.client_h = h;
  LimitToScaledRegion(g);
  ApplyWindowStyle(g);
}

void CenterWindow(GraphicsState& g) {
  StoreWindowGeometry(g);
  int32_t sw, sh;
  Screen(g, sw, sh);
  // Geometry is stored first so the stored size is current. Example: a screen 1920 wide with a 640
  // wide client gives x 640.
  SetWindowPosition(g, int32_t((int64_t(sw) - g.win.client_w) / 2), int32_t((int64_t(sh) - g.win.client_h) / 2));
}

void DefaultWindow(GraphicsState& g) {
  // The default size is the region, or the scaled region under a fixed scale, centred on the
  // screen. Example: 640×480 at scale 2 on 1920×1080 gives 1280×960 at (320, 60).
  int32_t w = g.win.region_w, h = g.win.region_h;
  if (g.win.region_scale > 0) {
    IntPoint s = ScaledRegion(g.win);
    w = s.x;
    h = s.y;
  }
  int32_t sw, sh;
  Screen(g, sw, sh);
  SetWindowRectangle(g, int32_t((int64_t(sw) - w) / 2), int32_t((int64_t(sh) - h) / 2), w, h);
}

namespace {

void AfterRegionChange(GraphicsState& g, bool adapt) {
  if (g.win.region_scale > 0) {
    IntPoint s = ScaledRegion(g.win);
    // With `adapt` the window takes exactly the scaled size. Without it the window only grows: a
    // 640×480 client with a 1280×960 scaled region becomes 1280×960, and a larger client is left
    // alone.
    if (adapt) {
      SetWindowSize(g, s.x, s.y);
    } else if (g.win.client_w < s.x || g.win.client_h < s.y) {
      SetWindowSize(g, std::max(g.win.client_w, s.x), std::max(g.win.client_h, s.y));
    }
  }
  ApplyMinimumSize(g);
}

}  // namespace

void SetRegionSize(GraphicsState& g, int32_t w, int32_t h, bool adapt) {
  // A width or height below 1 leaves that dimension as it was.
  if (w >= 1) g.win.region_w = w;
  if (h >= 1) g.win.region_h = h;
  AfterRegionChange(g, adapt);
}

void SetRegionScale(GraphicsState& g, double scale, bool adapt) {
  // The scale is stored as given; its sign selects the mode described in WindowState.
  g.win.region_scale = scale;
  AfterRegionChange(g, adapt);
}

void ClientMouse(GraphicsState& g, int32_t& x, int32_t& y) {
  int32_t sx = 0, sy = 0;
  g.window.MousePosition(sx, sy);
  DeviceRect r = g.window.ClientRect();
  // The platform reports the mouse in screen coordinates, and the client origin is subtracted from
  // it.
  x = sx - r.x;
  y = sy - r.y;
}

void RegionMouse(GraphicsState& g, int32_t& x, int32_t& y) {
  int32_t cx = 0, cy = 0;
  ClientMouse(g, cx, cy);
  DeviceRect r = g.window.ClientRect();
  // The client size is read again so the mapping uses the window's actual size, not the remembered
  // one.
  IntPoint p = WindowToRegion(g.win, r.width, r.height, cx, cy);
  x = p.x;
  y = p.y;
}

void SetRegionMouse(GraphicsState& g, double x, double y) {
  DeviceRect r = g.window.ClientRect();
  IntPoint p = RegionToWindow(g.win, r.width, r.height, x, y);
  // Adds the client origin back to get a screen position for the platform.
  g.window.SetMousePosition(r.x + p.x, r.y + p.y);
}

}  // namespace qv
