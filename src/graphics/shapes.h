/*
 * Declares the untextured drawing calls, from raw vertex lists through points, lines, rectangles,
 * triangles, ellipses, rounded rectangles, arrows, buttons and health bars. Every call takes the
 * shared GraphicsState first, and SetCirclePrecision and EnsureCircleTables work on the circle
 * tables through that same state.
 */
#pragma once
// Untextured shapes in device colours (0xAARRGGBB).
#include <cstdint>

#include "platform/render_device.h"

namespace qv {

struct GraphicsState;

// Rebuilds the circle tables for `precision` limited to 4 … 64 and rounded down to a multiple of 4.
void SetCirclePrecision(GraphicsState& g, double precision);
void EnsureCircleTables(GraphicsState& g);

// Draws `count` vertices from a raw array as one primitive kind; the texture index defaults to -1.
void DrawVertices(GraphicsState& g, PrimitiveKind kind, const DeviceVertex* v, int32_t count, int32_t texture = -1);
void DrawPoint(GraphicsState& g, double x, double y, uint32_t colour);
void DrawLine(GraphicsState& g, double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2);
void DrawLineWidth(GraphicsState& g, double x1, double y1, double x2, double y2, double width, uint32_t c1, uint32_t c2);
// Colours top-left, top-right, bottom-right, bottom-left after normalising.
void DrawRectangle(GraphicsState& g, double x1, double y1, double x2, double y2, const uint32_t (&c)[4], bool outline);
void DrawTriangle(GraphicsState& g, double x1, double y1, double x2, double y2, double x3, double y3, uint32_t c1,
                  uint32_t c2, uint32_t c3, bool outline);
void DrawEllipse(GraphicsState& g, double x1, double y1, double x2, double y2, uint32_t centre, uint32_t edge,
                 bool outline);
void DrawRoundRect(GraphicsState& g, double x1, double y1, double x2, double y2, uint32_t centre, uint32_t edge,
                   bool outline);
void DrawArrow(GraphicsState& g, double x1, double y1, double x2, double y2, double size, uint32_t colour);
void DrawButton(GraphicsState& g, double x1, double y1, double x2, double y2, bool up);
// The three colour parameters here are int32_t, unlike the uint32_t device colours taken by the
// other calls.
void DrawHealthbar(GraphicsState& g, double x1, double y1, double x2, double y2, double amount, int32_t backcol,
                   int32_t mincol, int32_t maxcol, int32_t direction, bool showback, bool showborder);

}  // namespace qv
