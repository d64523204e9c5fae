// The drawing actions: sprites, backgrounds, shapes, the lives as images and the
// health bar, each drawn as its script function does. A relative action takes its
// positions as offsets from self.
#include <algorithm>
#include <iterator>

#include "graphics/colour.h"
#include "graphics/draw_function_tables.h"
#include "graphics/game_textures.h"
#include "graphics/graphics_call.h"
#include "graphics/quads.h"
#include "graphics/shapes.h"
#include "graphics/sprite_drawing.h"

namespace qv {

namespace {

using G = GraphicsState;

Point2 Offset(const RuntimeCall& rc) {
  if (!rc.game.runtime.argument_relative || !rc.self) return {0, 0};
  return {rc.self->x, rc.self->y};
}

// The two corners of a shape in arguments 0 to 3, moved by the offset.
struct Corners {
  double x1, y1, x2, y2;
};

Corners CornersOf(const RuntimeCall& rc) {
  const Point2 o = Offset(rc);
  return {rc.Real(0) + o.x, rc.Real(1) + o.y, rc.Real(2) + o.x, rc.Real(3) + o.y};
}

uint32_t ColourOf(const RuntimeCall& rc, const G& g, int i) {
  return ToDeviceColour(ColourArgument(rc.Real(i)), g.draw.alpha);
}

bool SpriteExists(const RuntimeCall& rc, int32_t sprite) {
  if (rc.game.data.sprites.Exists(sprite)) return true;
  ReportCallError(rc, "Trying to draw non-existing sprite.");
  return false;
}

// Sprite, x, y, subimage (-1: self's current image).
void DrawSpriteAction(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G&) {
    const int32_t sprite = rc.ClampedInt(0);
    if (!SpriteExists(rc, sprite)) return;
    const Point2 o = Offset(rc);
    DrawSpritePlain(rc.game, sprite, SubimageArgument(rc.self, rc.Real(3)), rc.Real(1) + o.x, rc.Real(2) + o.y);
  });
}

// Background, x, y, tiled (over the whole room).
void DrawBackgroundAction(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    const int32_t background = rc.ClampedInt(0);
    if (!rc.game.data.backgrounds.Exists(background)) {
      ReportCallError(rc, "Trying to draw non-existing background.");
      return;
    }
    const Point2 o = Offset(rc);
    QuadPlacement p{rc.Real(1) + o.x, rc.Real(2) + o.y, 1, 1, 0, kColourWhite, 1};
    const int32_t texture = BackgroundTexture(rc.game, background);
    if (!rc.Truth(3)) {
      DrawTextureExt(g, texture, 0, 0, p);
      return;
    }
    const RuntimeRoom* room = rc.Room();
    TileArea area{0, 0, room ? double(room->settings.width) : 0, room ? double(room->settings.height) : 0};
    DrawTextureTiled(g, texture, true, true, 0, 0, p, area);
  });
}

// x1, y1, x2, y2, filled (0) or outline (1), in the drawing colour.
void DrawRectangleAction(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    const Corners c = CornersOf(rc);
    const uint32_t k = g.draw.colour;
    DrawRectangle(g, c.x1, c.y1, c.x2, c.y2, {k, k, k, k}, rc.Truth(4));
  });
}

// x1, y1, x2, y2, colour 1 (left), colour 2 (right); filled.
void DrawGradientHorAction(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    const Corners c = CornersOf(rc);
    const uint32_t a = ColourOf(rc, g, 4), b = ColourOf(rc, g, 5);
    DrawRectangle(g, c.x1, c.y1, c.x2, c.y2, {a, b, b, a}, false);
  });
}

// x1, y1, x2, y2, colour 1 (top), colour 2 (bottom); filled.
void DrawGradientVertAction(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    const Corners c = CornersOf(rc);
    const uint32_t a = ColourOf(rc, g, 4), b = ColourOf(rc, g, 5);
    DrawRectangle(g, c.x1, c.y1, c.x2, c.y2, {a, a, b, b}, false);
  });
}

// x1, y1, x2, y2, filled (0) or outline (1), in the drawing colour.
void DrawEllipseAction(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    const Corners c = CornersOf(rc);
    DrawEllipse(g, c.x1, c.y1, c.x2, c.y2, g.draw.colour, g.draw.colour, rc.Truth(4));
  });
}

// x1, y1, x2, y2, colour 1 (centre), colour 2 (edge); filled.
void DrawEllipseGradientAction(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    const Corners c = CornersOf(rc);
    DrawEllipse(g, c.x1, c.y1, c.x2, c.y2, ColourOf(rc, g, 4), ColourOf(rc, g, 5), false);
  });
}

void DrawLineAction(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    const Corners c = CornersOf(rc);
    DrawLine(g, c.x1, c.y1, c.x2, c.y2, g.draw.colour, g.draw.colour);
  });
}

// x1, y1, x2, y2, tip size.
void DrawArrowAction(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    const Corners c = CornersOf(rc);
    DrawArrow(g, c.x1, c.y1, c.x2, c.y2, rc.Real(4), g.draw.colour);
  });
}

// More images than this never fit side by side on a screen; the cap keeps a huge
// number of lives from stalling the frame.
constexpr int32_t kMostLifeImages = 10000;

// x, y, sprite: one image per life, left to right, each a sprite's width apart.
void DrawLifeImagesAction(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G&) {
    const int32_t sprite = rc.ClampedInt(2);
    if (!SpriteExists(rc, sprite)) return;
    const Point2 o = Offset(rc);
    const double width = rc.game.data.sprites.Get(sprite)->width;
    const int32_t count = std::min(rc.game.runtime.lives, kMostLifeImages);
    for (int32_t i = 0; i < count; ++i)
      DrawSpritePlain(rc.game, sprite, 0, rc.Real(0) + o.x + i * width, rc.Real(1) + o.y);
  });
}

// The colour menus of the health bar action, in menu order.
constexpr int32_t kMenuColours[] = {0,        8421504, 12632256, 16777215, 128,   32768,    32896,    8388608,
                                    8388736,  8421376, 255,      65280,    65535, 16711680, 16711935, 16776960};
constexpr int32_t kMenuColourCount = int32_t(std::size(kMenuColours));

// x1, y1, x2, y2, back colour (0 none, then the menu colours), bar colour (0 green to
// red, 1 white to black, then the menu colours): the health as a bar with a border.
void DrawHealthAction(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    const Corners c = CornersOf(rc);
    const int32_t back = rc.ClampedInt(4), bar = rc.ClampedInt(5);
    const bool show_back = back >= 1 && back <= kMenuColourCount;
    const int32_t back_colour = show_back ? kMenuColours[back - 1] : 0;
    int32_t low = 255, high = 32768;  // red when empty, green when full
    if (bar == 1) {
      low = 0;
      high = 16777215;
    } else if (bar >= 2 && bar < 2 + kMenuColourCount) {
      low = high = kMenuColours[bar - 2];
    }
    DrawHealthbar(g, c.x1, c.y1, c.x2, c.y2, rc.game.runtime.health, back_colour, low, high, 0, show_back, true);
  });
}

void ColorAction(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { g.draw.colour = ColourOf(rc, g, 0); });
}

constexpr FunctionSpec kDrawActions[] = {
    {"action_draw_sprite", 4, DrawSpriteAction},
    {"action_draw_background", 4, DrawBackgroundAction},
    {"action_draw_rectangle", 5, DrawRectangleAction},
    {"action_draw_gradient_hor", 6, DrawGradientHorAction},
    {"action_draw_gradient_vert", 6, DrawGradientVertAction},
    {"action_draw_ellipse", 5, DrawEllipseAction},
    {"action_draw_ellipse_gradient", 6, DrawEllipseGradientAction},
    {"action_draw_line", 4, DrawLineAction},
    {"action_draw_arrow", 5, DrawArrowAction},
    {"action_draw_life_images", 3, DrawLifeImagesAction},
    {"action_draw_health", 6, DrawHealthAction},
    {"action_color", 1, ColorAction},
};

}  // namespace

void RegisterDrawActions(FunctionRegistry& registry) { registry.RegisterTable(kDrawActions); }

}  // namespace qv
