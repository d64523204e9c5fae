#pragma once
// The game window as the games see it: styles, remembered client rectangle, and the
// region (the drawing area in game pixels) with its scale inside the window.
#include <cstdint>

#include "graphics/views.h"
#include "platform/render_device.h"

namespace qv {

struct WindowState {
  bool show_border = true;
  bool show_icons = true;
  bool fullscreen = false;
  bool sizeable = true;
  bool stay_on_top = false;
  bool applying = false;
  int32_t client_x = 100, client_y = 100, client_w = 640, client_h = 480;
  int32_t region_w = 640, region_h = 480;
  // > 0 fixed magnification, 0 stretch over the client area, < 0 keep the aspect ratio.
  double region_scale = 1.0;
  int32_t frame_w = 8, frame_h = 32;
  int32_t window_colour = 0;
  int32_t cursor = 0;
};

// The rectangle of a cw × ch client area that shows the region.
DeviceRect DrawArea(const WindowState& w, int32_t cw, int32_t ch);
// Client-relative window pixel (dx, dy) to region pixel.
IntPoint WindowToRegion(const WindowState& w, int32_t cw, int32_t ch, double dx, double dy);
// Region pixel to client-relative window pixel.
IntPoint RegionToWindow(const WindowState& w, int32_t cw, int32_t ch, double x, double y);
// Round(region × scale) for both axes (scale > 0 only).
IntPoint ScaledRegion(const WindowState& w);

}  // namespace qv
