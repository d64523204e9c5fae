#pragma once
// Text drawn glyph by glyph in the current font: lines placed by the alignments,
// optionally scaled and turned, in one colour or a colour per corner.
#include <array>
#include <cstdint>
#include <string_view>

namespace qv {

class CFont;
struct Game;
struct GraphicsState;

struct TextTransform {
  double xscale = 1, yscale = 1;
  double angle = 0;  // degrees, counter-clockwise on screen
};

struct TextColours {
  // Top-left, top-right, bottom-right, bottom-left of each line; all four used only
  // when `gradient` is set, else the first is the colour of every glyph.
  std::array<int32_t, 4> corners{};
  bool gradient = false;
  double alpha = 1;
};

// The drawing colour and alpha, as the plain forms draw.
TextColours PlainTextColours(const GraphicsState& g);

// One line with its pen starting at (x, y); characters outside the font's range are
// not drawn but move the pen.
void DrawTextLine(Game& game, const CFont& font, std::string_view line, double x, double y,
                  const TextTransform& transform, const TextColours& colours);

// The draw_text family: lines `sep` apart (the line height when negative), wrapped at
// `wrap_width` (never when negative), aligned as the text state says. The transformed
// forms place lines along the turned axes and round their alignment shifts.
void DrawText(Game& game, double x, double y, std::string_view text, int32_t sep, int32_t wrap_width,
              const TextTransform* transform, const TextColours& colours);

}  // namespace qv
