#pragma once
// Surfaces: render-target textures that scripts create, draw into, draw with, read
// back, copy between and save. Ids are reused after freeing.
#include <cstdint>
#include <optional>
#include <vector>

#include "base/bitmap32.h"

namespace qv {

struct GraphicsState;

struct RSurface {
  int32_t texture = -1;  // in the texture table
  int32_t width = 0, height = 0;
  bool exists = false;
  uint64_t serial = 0;  // tells a surface from a later one under the same id
};

struct SurfaceTable {
  std::vector<RSurface> entries;
  int32_t target = -1;  // the surface drawn into; -1 while the back buffer is
  uint64_t last_serial = 0;
};

// The id, or -1 when a side is below 1 or above the largest texture, or the device
// cannot make it. A new surface is transparent black.
int32_t CreateSurface(GraphicsState& g, int32_t w, int32_t h);
bool SurfaceExists(const GraphicsState& g, int32_t id);
const RSurface* FindSurface(const GraphicsState& g, int32_t id);
// Frees it; the back buffer becomes the target first when it was the target.
void FreeSurface(GraphicsState& g, int32_t id);
void FreeAllSurfaces(GraphicsState& g);
// Draws go to the surface in its own pixel coordinates.
bool SetSurfaceTarget(GraphicsState& g, int32_t id);
// Back to the back buffer, its depth buffer attached again, mapped as the whole used area.
bool ResetSurfaceTarget(GraphicsState& g);
// A rectangle of the surface, alpha included; a negative corner moves to 0 and the size
// is cut to the surface. Nothing when that leaves nothing.
std::optional<TBitmap32> ReadSurface(GraphicsState& g, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h);
// The game colour of a pixel; 0 outside the surface.
int32_t SurfacePixel(GraphicsState& g, int32_t id, int32_t x, int32_t y);
// The source rectangle clipped to both surfaces, copied to (x, y) of `dest`.
void CopySurfacePart(GraphicsState& g, int32_t dest, int32_t x, int32_t y, int32_t source, int32_t xs, int32_t ys,
                     int32_t ws, int32_t hs);

}  // namespace qv
