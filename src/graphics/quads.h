#pragma once
// Textured quads: the core under sprites, backgrounds, tiles and text. Every call
// draws nothing for an invalid texture id.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/render_device.h"

namespace qv {

struct GraphicsState;

struct Point2 {
  double x, y;
};

void DrawQuad(GraphicsState& g, int32_t texture, uint32_t colour, double x1, double y1, double x2, double y2, double u1,
              double v1, double u2, double v2);
// Corners and colours in the order top-left, top-right, bottom-right, bottom-left.
void DrawQuadCorners(GraphicsState& g, int32_t texture, const std::array<uint32_t, 4>& colours,
                     const std::array<Point2, 4>& corners, double u1, double v1, double u2, double v2);

struct QuadPlacement {
  double x = 0, y = 0;
  double xscale = 1, yscale = 1;
  double angle = 0;  // degrees
  int32_t colour = 16777215;
  double alpha = 1;
};

void DrawTextureExt(GraphicsState& g, int32_t texture, double xorigin, double yorigin, const QuadPlacement& p);
void DrawTexture(GraphicsState& g, int32_t texture, double x, double y);
// The part (left, top, width, height) of the image; one colour per corner when given.
void DrawTexturePart(GraphicsState& g, int32_t texture, double left, double top, double width, double height,
                     const QuadPlacement& p, const std::array<int32_t, 4>* corner_colours = nullptr);
// Where DrawTexturePart puts the corners (top-left, top-right, bottom-right,
// bottom-left) of the rectangle from (left, top) to (right, bottom) of a part, in image
// pixels from the part's top-left; the whole part is (0, 0) to (width, height). And the
// two triangles it draws them as.
std::array<Point2, 4> PartCorners(const QuadPlacement& p, double left, double top, double right, double bottom);
void AppendQuad(std::vector<DeviceVertex>& out, float z, const std::array<uint32_t, 4>& colours,
                const std::array<Point2, 4>& corners, double u1, double v1, double u2, double v2);

// Stretched to w × h from the top-left (x, y); the origin is ignored.
void DrawTextureStretched(GraphicsState& g, int32_t texture, double x, double y, double w, double h, int32_t colour,
                          double alpha);

struct TileArea {
  double left, top, width, height;
};
void DrawTextureTiled(GraphicsState& g, int32_t texture, bool horizontal, bool vertical, double xorigin,
                      double yorigin, const QuadPlacement& p, const TileArea& area);

}  // namespace qv
