// The drawing state, shapes, primitives and reading the screen.
#include <cmath>

#include "graphics/colour.h"
#include "graphics/device.h"
#include "graphics/draw_function_tables.h"
#include "graphics/graphics_call.h"
#include "graphics/screen_save.h"
#include "graphics/shapes.h"

namespace qv {

namespace {

using G = GraphicsState;

// Converts argument i from a script colour to a device colour with the current draw alpha, so the
// *_color variants honour draw_set_alpha just as the plain shapes do through g.draw.colour.
uint32_t Colour(const RuntimeCall& rc, const G& g, int i) { return ToDeviceColour(ColourArgument(rc.Real(i)), g.draw.alpha); }

void DrawSetColor(CallContext& call) {
  // The stored colour already carries the draw alpha, so the shape functions can pass
  // g.draw.colour straight through.
  WithGraphics(call, [](RuntimeCall& rc, G& g) { g.draw.colour = ToDeviceColour(ColourArgument(rc.Real(0)), g.draw.alpha); });
}

void DrawSetAlpha(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    double a = rc.Real(0);
    // NaN becomes fully transparent and anything else is held to 0..1, so 1.7 gives 1 and -0.2
    // gives 0.
    g.draw.alpha = std::isnan(a) ? 0 : std::clamp(a, 0.0, 1.0);
    // Rebuilds the stored colour with the new alpha, so a later draw_set_alpha takes effect
    // without setting the colour again.
    g.draw.colour = ToDeviceColour(FromDeviceColour(g.draw.colour), g.draw.alpha);
  });
}

void DrawGetColor(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(FromDeviceColour(g.draw.colour)); });
}

void DrawGetAlpha(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(g.draw.alpha); });
}

void DrawSetBlendMode(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    // Mode 0, and any value not listed, keeps this pair; modes 1 and 2 change only the destination
    // factor, and mode 3 changes both.
    int32_t src = kBlendSrcAlpha, dst = kBlendInvSrcAlpha;
    switch (rc.ClampedInt(0)) {
      case 1: dst = kBlendOne; break;
      case 2: dst = kBlendInvSrcColour; break;
      case 3: src = kBlendZero, dst = kBlendInvSrcColour; break;
      default: break;
    }
    g.switches.source_blend = src;
    g.switches.destination_blend = dst;
    // The factors are kept in g.switches before ApplyRenderStates sends them to the device, so
    // they can be sent again after a device reset.
    ApplyRenderStates(g);
  });
}

void DrawSetBlendModeExt(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    // The two integers go to the device as the source and destination factors, rather than being
    // picked from draw_set_blend_mode's fixed pairs.
    g.switches.source_blend = rc.ClampedInt(0);
    g.switches.destination_blend = rc.ClampedInt(1);
    ApplyRenderStates(g);
  });
}

void DrawClear(CallContext& call) {
  // Clears at alpha 1 whatever the draw alpha is; draw_clear_alpha below takes the alpha from its
  // second argument instead.
  WithGraphics(call, [](RuntimeCall& rc, G& g) { g.device.Clear(ToDeviceColour(ColourArgument(rc.Real(0)), 1)); });
}

void DrawClearAlpha(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { g.device.Clear(ToDeviceColour(ColourArgument(rc.Real(0)), rc.Real(1))); });
}

void DrawPointFn(CallContext& call) {
  // Uses the stored draw colour, which includes the draw alpha; DrawLine below gets it for both
  // ends.
  WithGraphics(call, [](RuntimeCall& rc, G& g) { DrawPoint(g, rc.Real(0), rc.Real(1), g.draw.colour); });
}

void DrawLineFn(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    DrawLine(g, rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3), g.draw.colour, g.draw.colour);
  });
}

void DrawLineWidthFn(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    DrawLineWidth(g, rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3), rc.Real(4), g.draw.colour, g.draw.colour);
  });
}

void DrawRectangleFn(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    const uint32_t c = g.draw.colour;
    // All four corners share the draw colour; the fifth script argument is read as a truth value
    // and passed on.
    DrawRectangle(g, rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3), {c, c, c, c}, rc.Truth(4));
  });
}

void DrawRoundrectFn(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    DrawRoundRect(g, rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3), g.draw.colour, g.draw.colour, rc.Truth(4));
  });
}

void DrawTriangleFn(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    const uint32_t c = g.draw.colour;
    DrawTriangle(g, rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3), rc.Real(4), rc.Real(5), c, c, c, rc.Truth(6));
  });
}

void DrawCircleFn(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    double x = rc.Real(0), y = rc.Real(1), r = rc.Real(2);
    // A circle becomes the ellipse of its bounding box: centre (100, 50) with radius 10 gives
    // corners (90, 40) and (110, 60).
    DrawEllipse(g, x - r, y - r, x + r, y + r, g.draw.colour, g.draw.colour, rc.Truth(3));
  });
}

void DrawEllipseFn(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    DrawEllipse(g, rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3), g.draw.colour, g.draw.colour, rc.Truth(4));
  });
}

void DrawArrowFn(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    DrawArrow(g, rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3), rc.Real(4), g.draw.colour);
  });
}

void DrawButtonFn(CallContext& call) {
  // Takes no colour from the drawing state; only position, size and a truth value are passed.
  WithGraphics(call, [](RuntimeCall& rc, G& g) { DrawButton(g, rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3), rc.Truth(4)); });
}

void DrawHealthbarFn(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    // These three colours go through ColourArgument alone and are not combined with the draw alpha
    // here, unlike the *_color shape functions.
    DrawHealthbar(g, rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3), rc.Real(4), ColourArgument(rc.Real(5)),
                  ColourArgument(rc.Real(6)), ColourArgument(rc.Real(7)), rc.ClampedInt(8), rc.Truth(9), rc.Truth(10));
  });
}

void DrawPointColor(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { DrawPoint(g, rc.Real(0), rc.Real(1), Colour(rc, g, 2)); });
}

void DrawLineColor(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    // Arguments 4 and 5 give one colour for each end, each with the draw alpha.
    DrawLine(g, rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3), Colour(rc, g, 4), Colour(rc, g, 5));
  });
}

void DrawLineWidthColor(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    DrawLineWidth(g, rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3), rc.Real(4), Colour(rc, g, 5), Colour(rc, g, 6));
  });
}

void DrawRectangleColor(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    // Arguments 4 to 7 give the four corner colours, in the order DrawRectangle's list takes them.
    DrawRectangle(g, rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3),
                  {Colour(rc, g, 4), Colour(rc, g, 5), Colour(rc, g, 6), Colour(rc, g, 7)}, rc.Truth(8));
  });
}

void DrawRoundrectColor(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    DrawRoundRect(g, rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3), Colour(rc, g, 4), Colour(rc, g, 5), rc.Truth(6));
  });
}

void DrawTriangleColor(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    DrawTriangle(g, rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3), rc.Real(4), rc.Real(5), Colour(rc, g, 6),
                 Colour(rc, g, 7), Colour(rc, g, 8), rc.Truth(9));
  });
}

void DrawCircleColor(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    double x = rc.Real(0), y = rc.Real(1), r = rc.Real(2);
    // The same bounding-box conversion as draw_circle, with arguments 3 and 4 as the two colours.
    DrawEllipse(g, x - r, y - r, x + r, y + r, Colour(rc, g, 3), Colour(rc, g, 4), rc.Truth(5));
  });
}

void DrawEllipseColor(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    DrawEllipse(g, rc.Real(0), rc.Real(1), rc.Real(2), rc.Real(3), Colour(rc, g, 4), Colour(rc, g, 5), rc.Truth(6));
  });
}

void DrawSetCirclePrecision(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { SetCirclePrecision(g, rc.Real(0)); });
}

// Starting a primitive discards any vertices not yet drawn; texture -1 marks an untextured
// primitive.
void BeginPrimitive(G& g, int32_t kind, int32_t texture) {
  g.draw.primitive.kind = kind;
  g.draw.primitive.texture = texture;
  g.draw.primitive.vertices.clear();
}

void AddVertex(G& g, double x, double y, uint32_t colour, double u, double v) {
  auto& vertices = g.draw.primitive.vertices;
  // At most kPrimitiveCapacity (1001) vertices are kept; further vertices before the next begin
  // are dropped without notice.
  if (vertices.size() >= size_t(kPrimitiveCapacity)) return;
  // Stored in single precision with the draw depth in effect when the vertex is added, not when
  // the primitive is drawn.
  vertices.push_back({float(x), float(y), float(g.draw.depth), colour, float(u), float(v)});
}

void DrawPrimitiveBegin(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { BeginPrimitive(g, rc.ClampedInt(0), -1); });
}

void DrawPrimitiveBeginTexture(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { BeginPrimitive(g, rc.ClampedInt(0), rc.ClampedInt(1)); });
}

void DrawVertex(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { AddVertex(g, rc.Real(0), rc.Real(1), g.draw.colour, 0, 0); });
}

void DrawVertexColor(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    // Argument 3 is this vertex's own alpha; the draw alpha is not used.
    AddVertex(g, rc.Real(0), rc.Real(1), ToDeviceColour(ColourArgument(rc.Real(2)), rc.Real(3)), 0, 0);
  });
}

void DrawVertexTexture(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    // Arguments 2 and 3 are the texture coordinates, and the colour is the draw colour.
    AddVertex(g, rc.Real(0), rc.Real(1), g.draw.colour, rc.Real(2), rc.Real(3));
  });
}

void DrawVertexTextureColor(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    // Argument order is x, y, u, v, colour, alpha: the colour comes after the texture coordinates.
    AddVertex(g, rc.Real(0), rc.Real(1), ToDeviceColour(ColourArgument(rc.Real(4)), rc.Real(5)), rc.Real(2), rc.Real(3));
  });
}

// A buffer with too few vertices for one primitive of its kind draws nothing.
void DrawPrimitiveEnd(CallContext& call) {
  WithGraphics(call, [](RuntimeCall&, G& g) {
    const PrimitiveBuffer& p = g.draw.primitive;
    // Only kinds 1 to 6 map to a PrimitiveKind; any other kind, including 0 before any begin,
    // draws nothing. The buffer is left as is, so a second draw_primitive_end draws the same
    // vertices again.
    if (p.kind < 1 || p.kind > 6) return;
    DrawVertices(g, PrimitiveKind(p.kind), p.vertices.data(), int32_t(p.vertices.size()), p.texture);
  });
}

void ScreenSave(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    const std::string name(StringArg(rc.call, 0));
    if (name.empty()) {
      // An empty name is reported and nothing is saved.
      ReportCallError(rc, "Trying to save screen to empty image file name.");
      return;
    }
    SaveWholeScreen(g, name);
  });
}

void ScreenSavePart(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    const std::string name(StringArg(rc.call, 0));
    if (name.empty()) {
      ReportCallError(rc, "Trying to save screen to empty image file name.");
      return;
    }
    // Arguments 1 to 4, clamped to integers, give the part of the screen to save.
    SaveScreen(g, name, rc.ClampedInt(1), rc.ClampedInt(2), rc.ClampedInt(3), rc.ClampedInt(4));
  });
}

void DrawGetpixel(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    // Rounds to nearest with ties to even under the default rounding mode, so 3.5 gives 4 and 2.5
    // gives 2.
    double x = std::nearbyint(rc.Real(0)), y = std::nearbyint(rc.Real(1));
    const int32_t view = rc.game.runtime.view_current;
    // With a current view inside the mouse map, room coordinates are mapped through that view's
    // region; otherwise (for example view -1) they are read as screen pixels, saturated to int32.
    IntPoint p = view >= 0 && view < kMouseMapSize ? RoomToRegion(g.mouse_map[size_t(view)], x, y)
                                                   : IntPoint{RoundSaturate(x), RoundSaturate(y)};
    rc.Return(ReadBackBufferPixel(g, p.x, p.y));
  });
}

// Each entry holds the script name, the argument count and the handler; action_snapshot shares
// ScreenSave and so takes the same single file name.
constexpr FunctionSpec kDrawFunctions[] = {
    {"draw_set_color", 1, DrawSetColor},
    {"draw_set_alpha", 1, DrawSetAlpha},
    {"draw_get_color", 0, DrawGetColor},
    {"draw_get_alpha", 0, DrawGetAlpha},
    {"draw_set_blend_mode", 1, DrawSetBlendMode},
    {"draw_set_blend_mode_ext", 2, DrawSetBlendModeExt},
    {"draw_clear", 1, DrawClear},
    {"draw_clear_alpha", 2, DrawClearAlpha},
    {"draw_point", 2, DrawPointFn},
    {"draw_line", 4, DrawLineFn},
    {"draw_line_width", 5, DrawLineWidthFn},
    {"draw_rectangle", 5, DrawRectangleFn},
    {"draw_roundrect", 5, DrawRoundrectFn},
    {"draw_triangle", 7, DrawTriangleFn},
    {"draw_circle", 4, DrawCircleFn},
    {"draw_ellipse", 5, DrawEllipseFn},
    {"draw_arrow", 5, DrawArrowFn},
    {"draw_button", 5, DrawButtonFn},
    {"draw_healthbar", 11, DrawHealthbarFn},
    {"draw_point_color", 3, DrawPointColor},
    {"draw_line_color", 6, DrawLineColor},
    {"draw_line_width_color", 7, DrawLineWidthColor},
    {"draw_rectangle_color", 9, DrawRectangleColor},
    {"draw_roundrect_color", 7, DrawRoundrectColor},
    {"draw_triangle_color", 10, DrawTriangleColor},
    {"draw_circle_color", 6, DrawCircleColor},
    {"draw_ellipse_color", 7, DrawEllipseColor},
    {"draw_set_circle_precision", 1, DrawSetCirclePrecision},
    {"draw_primitive_begin", 1, DrawPrimitiveBegin},
    {"draw_primitive_begin_texture", 2, DrawPrimitiveBeginTexture},
    {"draw_vertex", 2, DrawVertex},
    {"draw_vertex_color", 4, DrawVertexColor},
    {"draw_vertex_texture", 4, DrawVertexTexture},
    {"draw_vertex_texture_color", 6, DrawVertexTextureColor},
    {"draw_primitive_end", 0, DrawPrimitiveEnd},
    {"screen_save", 1, ScreenSave},
    {"screen_save_part", 5, ScreenSavePart},
    {"action_snapshot", 1, ScreenSave},
    {"draw_getpixel", 2, DrawGetpixel},
};

}  // namespace

void RegisterDrawFunctions(FunctionRegistry& registry) { registry.RegisterTable(kDrawFunctions); }

}  // namespace qv
