/*
 * Keeps a table of surfaces, each holding a texture from the texture table, its size and a serial,
 * and drives the render device when a surface becomes or stops being the drawing target. Ids are
 * slots in `entries`: freeing clears a slot, and creating takes the lowest free one, so the
 * serial, counted up from `last_serial`, tells a later surface in a slot from an earlier one.
 * `target` records the surface being drawn into, so freeing that surface first switches back to
 * the back buffer, and a new target takes over only after the old one is reset. Reads and copies
 * clip their rectangles to the surfaces before asking the device.
 */
#include "graphics/surfaces.h"

#include <algorithm>

#include "graphics/colour.h"
#include "graphics/device.h"
#include "graphics/graphics_state.h"

namespace qv {

namespace {

// Templated on the state so that one bounds check gives a const pointer to FindSurface and a
// mutable one to the rest; a negative id, an id past the table and a freed slot all give null.
template <class State>
auto* Entry(State& g, int32_t id) {
  auto& entries = g.surfaces.entries;
  return id >= 0 && size_t(id) < entries.size() && entries[size_t(id)].exists ? &entries[size_t(id)] : nullptr;
}

// Render targets start with unknown contents; a new surface is cleared to transparent black.
void ClearTexture(GraphicsState& g, int32_t texture) {
  const RTexture* t = g.textures.Get(texture);
  RenderDevice& d = g.device;
  // The current target, depth attachment and viewport are saved so the clear leaves the caller's
  // drawing setup as it was; if the texture cannot become the target, nothing has changed and it
  // stays uncleared.
  const DeviceTexture previous = d.RenderTarget();
  const bool depth = d.DepthAttached();
  const DeviceRect viewport = d.Viewport();
  if (!d.SetRenderTarget(t->texture, false)) return;
  // The viewport takes the texture's own size, not the surface's, so the whole texture is cleared.
  d.SetViewport({0, 0, t->tex_width, t->tex_height});
  d.Clear(0);
  d.SetRenderTarget(previous, depth);
  d.SetViewport(viewport);
}

}  // namespace

int32_t CreateSurface(GraphicsState& g, int32_t w, int32_t h) {
  const int32_t largest = g.device.MaxTextureSize();
  // Each side must lie between 1 and the device's largest texture; e.g. with a largest of 4096,
  // 4096 × 1 passes, while 4097 × 1 gives -1 without touching the texture table.
  if (w < 1 || h < 1 || w > largest || h > largest) return -1;
  const int32_t texture = g.textures.Create(w, h);
  if (texture < 0) return -1;
  ClearTexture(g, texture);
  auto& entries = g.surfaces.entries;
  size_t id = 0;
  while (id < entries.size() && entries[id].exists) ++id;
  if (id == entries.size()) entries.emplace_back();
  // The serial is incremented before it is stored, so the first surface gets 1 and 0 stays with
  // empty slots, which RSurface{} leaves at 0.
  entries[id] = {texture, w, h, true, ++g.surfaces.last_serial};
  return int32_t(id);
}

const RSurface* FindSurface(const GraphicsState& g, int32_t id) { return Entry(g, id); }

bool SurfaceExists(const GraphicsState& g, int32_t id) { return FindSurface(g, id) != nullptr; }

void FreeSurface(GraphicsState& g, int32_t id) {
  RSurface* s = Entry(g, id);
  if (!s) return;
  // The target is reset before the texture is freed, so the device is not left drawing into a
  // freed texture.
  if (g.surfaces.target == id) ResetSurfaceTarget(g);
  g.textures.Free(s->texture);
  *s = RSurface{};
}

void FreeAllSurfaces(GraphicsState& g) {
  // Freed slots are visited too, since FreeSurface ignores them; the table keeps its size, so
  // later ids start from slot 0 again.
  for (size_t id = 0; id < g.surfaces.entries.size(); ++id) FreeSurface(g, int32_t(id));
}

bool SetSurfaceTarget(GraphicsState& g, int32_t id) {
  RSurface* s = Entry(g, id);
  if (!s) return false;
  // Setting the current target again returns at once, without clearing its depth buffer or
  // resetting the view.
  if (g.surfaces.target == id) return true;
  const DeviceTexture texture = g.textures.DeviceOf(s->texture);
  if (texture == kNoDeviceTexture) return false;
  // The old target is released first, so if the device then refuses the new one, drawing stays on
  // the back buffer with `target` at -1.
  if (g.surfaces.target >= 0) ResetSurfaceTarget(g);
  // 3D drawing hides surfaces in a surface too: it gets a depth buffer, cleared, as a view
  // does; without one (the device cannot) it is drawn in order.
  const bool depth = g.switches.mode_3d;
  // With 3D on, the surface is tried with depth first and then without; without 3D there is one
  // try, and when every try fails the call returns false.
  if (!g.device.SetRenderTarget(texture, depth) && !(depth && g.device.SetRenderTarget(texture, false))) return false;
  SetViewport(g, 0, 0, s->width, s->height);
  // The view maps the surface's own pixels, so (0, 0) is its top-left corner.
  SetViewProjection(g, 0, 0, s->width, s->height, 0);
  if (depth) g.device.ClearDepth();
  g.surfaces.target = id;
  return true;
}

bool ResetSurfaceTarget(GraphicsState& g) {
  // With no surface as target nothing is done and false is returned.
  if (g.surfaces.target < 0) return false;
  // 3D drawing after the surface needs the back buffer's depth buffer again.
  g.device.SetRenderTarget(kNoDeviceTexture, true);
  SetViewport(g, 0, 0, g.switches.used_w, g.switches.used_h);
  SetViewProjection(g, 0, 0, g.switches.used_w, g.switches.used_h, 0);
  g.surfaces.target = -1;
  return true;
}

std::optional<TBitmap32> ReadSurface(GraphicsState& g, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h) {
  const RSurface* s = Entry(g, id);
  if (!s) return std::nullopt;
  x = std::max(0, x);
  y = std::max(0, y);
  // Sizes are cut in 64 bits so a large x cannot overflow. A negative corner moves to 0 without
  // shrinking the size: on a 100-wide surface x = -5, w = 30 reads 0..29, while x = 90, w = 30
  // cuts w to 10.
  w = int32_t(std::min<int64_t>(w, int64_t(s->width) - x));
  h = int32_t(std::min<int64_t>(h, int64_t(s->height) - y));
  if (w < 1 || h < 1) return std::nullopt;
  TBitmap32 image;
  // Width and height are set only once the device has filled the pixels.
  if (!g.device.ReadTexturePixels(g.textures.DeviceOf(s->texture), {x, y, w, h}, image.pixels)) return std::nullopt;
  image.width = w;
  image.height = h;
  return image;
}

int32_t SurfacePixel(GraphicsState& g, int32_t id, int32_t x, int32_t y) {
  const RSurface* s = Entry(g, id);
  // Out-of-bounds pixels return 0 here without a device read; ReadSurface alone would move a
  // negative corner to 0 and read a different pixel.
  if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height) return 0;
  std::optional<TBitmap32> p = ReadSurface(g, id, x, y, 1, 1);
  return p ? FromDeviceColour(p->pixels[0]) : 0;
}

void CopySurfacePart(GraphicsState& g, int32_t dest, int32_t x, int32_t y, int32_t source, int32_t xs, int32_t ys,
                     int32_t ws, int32_t hs) {
  const RSurface* d = Entry(g, dest);
  const RSurface* s = Entry(g, source);
  if (!d || !s) return;
  // Clipped in 64 bits so that no argument can overflow.
  int64_t X = x, Y = y, XS = xs, YS = ys, WS = ws, HS = hs;
  // A negative `start` moves to 0, taking `other` along; the size then ends at `limit`.
  auto clip = [](int64_t& start, int64_t& other, int64_t& size, int64_t limit) {
    if (start < 0) {
      other -= start;
      size += start;
      start = 0;
    }
    if (start + size > limit) size = limit - start;
  };
  // Each call shifts the other surface's start by the same amount, so the pixels still line up;
  // the source is clipped first and the destination after it.
  clip(XS, X, WS, s->width);
  clip(YS, Y, HS, s->height);
  clip(X, XS, WS, d->width);
  clip(Y, YS, HS, d->height);
  // Reaching the device means both starts lie inside their surfaces and the sizes fit them, so the
  // narrowing casts below keep their values.
  if (WS < 1 || HS < 1) return;
  g.device.CopyTexture(g.textures.DeviceOf(d->texture), int32_t(X), int32_t(Y), g.textures.DeviceOf(s->texture),
                       {int32_t(XS), int32_t(YS), int32_t(WS), int32_t(HS)});
}

}  // namespace qv
