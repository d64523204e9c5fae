/*
 * Keeps the render device in step with the graphics switches and with the used area, the part of
 * the back buffer the game draws into. The back buffer is made at least the size of the current
 * display mode. InitDevice and SetUsedArea clip the used area to that mode and set the viewport
 * and 2D camera from it. ResetDevice and InitDevice end by pushing the switch-derived render
 * states and the enabled lights to the device. RepaintFrame and ReadBackBuffer only touch pixels
 * inside the used area.
 */
#include "graphics/device.h"

#include <algorithm>

#include "graphics/colour.h"
#include "graphics/graphics_state.h"
#include "graphics/matrices.h"
#include "platform/game_window.h"

namespace qv {

namespace {

// Builds the full state block from scratch each time, so any device state not set here takes the
// RenderStates default.
RenderStates StatesOfSwitches(const DeviceSwitches& s) {
  RenderStates r;
  // Blending is always on; the switches only choose the source and destination factors.
  r.alpha_blend = true;
  r.source_blend = s.source_blend;
  r.destination_blend = s.destination_blend;
  r.linear_filter = s.interpolation;
  r.modulate = s.texture_blending;
  r.wrap = s.texture_repeat;
  // Hidden-surface removal only works in 3D mode; fully transparent pixels leave the depth alone.
  r.depth_test = r.alpha_test = s.mode_3d && s.hidden;
  r.cull_ccw = s.culling;
  r.lighting = s.lighting;
  r.flat_shading = !s.smooth_shading;
  r.fog = s.fog;
  // The mask keeps only the low 24 bits, so the fog colour reaches the device with a zero top
  // byte.
  r.fog_colour = ToDeviceColour(s.fog_colour, 1) & 0xFFFFFFu;
  r.fog_start = float(s.fog_start);
  r.fog_end = float(s.fog_end);
  return r;
}

// Example: a 1920×1080 mode with a used area of 2560×600 gives a 2560×1080 back buffer.
bool ResetBackBuffer(GraphicsState& g) {
  DisplayMode mode = g.window.CurrentDisplayMode();
  // The back buffer has the desktop's size, and always holds the used area.
  return g.device.Reset(std::max(mode.width, g.switches.used_w), std::max(mode.height, g.switches.used_h));
}

}  // namespace

bool InitDevice(GraphicsState& g, int32_t width, int32_t height, bool vsync) {
  g.switches.vsync = vsync;
  g.window.SetVsync(vsync);
  DisplayMode mode = g.window.CurrentDisplayMode();
  // A request larger than the mode is cut down, e.g. 2560 wide on a 1920-wide mode gives 1920.
  g.switches.used_w = std::min(mode.width, width);
  g.switches.used_h = std::min(mode.height, height);
  ResetBackBuffer(g);
  g.device.Clear(0xFF000000u);
  SetViewport(g, 0, 0, g.switches.used_w, g.switches.used_h);
  SetViewProjection(g, 0, 0, g.switches.used_w, g.switches.used_h, 0);
  // The texture store is emptied whenever the device is initialised.
  g.textures.Clear();
  // Comes after the back buffer reset, so the states are set on the buffer the game will draw to.
  ApplyRenderStates(g);
  return true;
}

bool ResetDevice(GraphicsState& g) {
  // Every before-reset callback runs before the back buffer is touched.
  for (auto& before : g.before_reset) before();
  // The viewport is read before the reset and set again afterwards, so the game's viewport
  // survives it.
  DeviceRect viewport = g.device.Viewport();
  // On failure the viewport, clear and render states are skipped.
  if (!ResetBackBuffer(g)) return false;
  g.device.SetViewport(viewport);
  g.device.Clear(0xFF000000u);
  ApplyRenderStates(g);
  return true;
}

void ApplyRenderStates(GraphicsState& g) {
  g.device.SetStates(StatesOfSwitches(g.switches));
  std::vector<DeviceLight> lights;
  // Lights go to the device in the order they were switched on. The map's operator[] adds a
  // default light for an enabled index that has none.
  for (int32_t index : g.d3d.enabled) lights.push_back(g.d3d.lights[index]);
  g.device.SetLights(lights);
}

void SetTextureAddressingClamp(GraphicsState& g) {
  // When wrapping is already off, the device is not called at all.
  if (!g.device.States().wrap) return;
  RenderStates s = g.device.States();
  s.wrap = false;
  g.device.SetStates(s);
}

void SetUsedArea(GraphicsState& g, int32_t w, int32_t h) {
  DisplayMode mode = g.window.CurrentDisplayMode();
  w = std::min(w, mode.width);
  h = std::min(h, mode.height);
  // When the clipped size matches the current one, nothing is changed, not even the viewport.
  if (w == g.switches.used_w && h == g.switches.used_h) return;
  g.switches.used_w = w;
  g.switches.used_h = h;
  // The back buffer is remade only when the area grows past it; shrinking keeps the buffer and
  // only narrows the viewport and camera.
  if (w > g.device.BackBufferWidth() || h > g.device.BackBufferHeight()) ResetBackBuffer(g);
  SetViewport(g, 0, 0, w, h);
  SetViewProjection(g, 0, 0, w, h, 0);
}

void SetViewport(GraphicsState& g, int32_t x, int32_t y, int32_t w, int32_t h) { g.device.SetViewport({x, y, w, h}); }

void SetViewProjection(GraphicsState& g, double x, double y, double w, double h, double angle) {
  // Perspective is used only when both 3D mode and the perspective switch are on.
  ViewProjection vp = MakeViewProjection(x, y, w, h, angle, g.switches.mode_3d && g.switches.perspective);
  g.device.SetTransform(TransformKind::kView, vp.view);
  g.device.SetTransform(TransformKind::kProjection, vp.projection);
}

void RepaintFrame(GraphicsState& g) {
  DeviceRect client = g.window.ClientRect();
  // The used area is shown in the draw area worked out from the window's client size, with the
  // window colour passed alongside.
  DeviceRect area = DrawArea(g.win, client.width, client.height);
  g.device.Present({0, 0, g.switches.used_w, g.switches.used_h}, area, g.win.window_colour);
}

// With vsync on, the window's buffer swap itself waits for the vertical blank.
void PresentFrame(GraphicsState& g) {
  RepaintFrame(g);
  ++g.frames_presented;
  if (g.after_present) g.after_present();
}

std::optional<TBitmap32> ReadBackBuffer(GraphicsState& g, int32_t x, int32_t y, int32_t w, int32_t h) {
  x = std::max(0, x);
  y = std::max(0, y);
  // The arithmetic is done in 64 bits so a large x cannot overflow. Example: used width 800, x
  // 790, w 20 gives w 10. A negative x is raised to 0 without shortening w.
  w = int32_t(std::min<int64_t>(w, int64_t(g.switches.used_w) - x));
  h = int32_t(std::min<int64_t>(h, int64_t(g.switches.used_h) - y));
  // A rectangle that lies wholly outside the used area ends with a width or height below 1 and
  // returns nothing.
  if (w < 1 || h < 1) return std::nullopt;
  TBitmap32 image;
  if (!g.device.ReadPixels({x, y, w, h}, image.pixels)) return std::nullopt;
  image.width = w;
  image.height = h;
  return image;
}

int32_t ReadBackBufferPixel(GraphicsState& g, int32_t x, int32_t y) {
  std::optional<TBitmap32> p = ReadBackBuffer(g, x, y, 1, 1);
  // A read that fails or yields no pixels returns 0.
  if (!p || p->pixels.empty()) return 0;
  return FromDeviceColour(p->pixels[0]);
}

}  // namespace qv
