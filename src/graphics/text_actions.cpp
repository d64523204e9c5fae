// The text actions: the font and alignment, a text, a variable's value, the score and
// the lives, each drawn as draw_text does in the drawing colour. A relative action
// takes its position as an offset from self.
#include <string>

#include "graphics/draw_function_tables.h"
#include "graphics/game_fonts.h"
#include "graphics/graphics_call.h"
#include "graphics/text_arguments.h"
#include "graphics/text_drawing.h"

namespace qv {

namespace {

using G = GraphicsState;

// Draws `text` at the position in arguments `at` and `at` + 1.
void DrawAt(RuntimeCall& rc, G& g, int at, std::string_view text, const TextTransform* transform = nullptr) {
  double x = rc.Real(at), y = rc.Real(at + 1);
  if (rc.game.runtime.argument_relative && rc.self) {
    x += rc.self->x;
    y += rc.self->y;
  }
  DrawText(rc.game, x, y, text, -1, -1, transform, PlainTextColours(g));
}

// Font, horizontal alignment (0 left, 1 centre, 2 right).
void FontAction(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    SetCurrentFont(rc.game, rc.ClampedInt(0));
    const int32_t align = rc.ClampedInt(1);
    g.text.halign = align >= 0 && align <= 2 ? HAlign(align) : HAlign::kLeft;
  });
}

// Text (or any value), x, y.
void DrawTextAction(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    std::string storage;
    DrawAt(rc, g, 1, TextArgument(rc.call, 0, storage));
  });
}

// Text, x, y, xscale, yscale, angle.
void DrawTextTransformedAction(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    std::string storage;
    const TextTransform transform{rc.Real(3), rc.Real(4), rc.Real(5)};
    DrawAt(rc, g, 1, TextArgument(rc.call, 0, storage), &transform);
  });
}

// x, y, caption: the caption followed by the number.
template <int32_t GameRuntime::*kValue>
void DrawCaptionedAction(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    std::string caption;
    const std::string text = std::string(TextArgument(rc.call, 2, caption)) + RealToText(rc.game.runtime.*kValue);
    DrawAt(rc, g, 0, text);
  });
}

constexpr FunctionSpec kTextActions[] = {
    {"action_font", 2, FontAction},
    {"action_draw_text", 3, DrawTextAction},
    {"action_draw_text_transformed", 6, DrawTextTransformedAction},
    {"action_draw_variable", 3, DrawTextAction},
    {"action_draw_score", 3, DrawCaptionedAction<&GameRuntime::score>},
    {"action_draw_life", 3, DrawCaptionedAction<&GameRuntime::lives>},
};

}  // namespace

void RegisterTextActions(FunctionRegistry& registry) { registry.RegisterTable(kTextActions); }

}  // namespace qv
