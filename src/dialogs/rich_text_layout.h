#pragma once
// Rich text laid out in lines of a given width through the kit's measures, and drawn
// into a kit frame: words wrap, tabs stop every half inch, lines align as their
// paragraph says (justified lines stay left-aligned).
#include <string>
#include <vector>

#include "dialogs/rich_text.h"
#include "platform/window_kit.h"

namespace qv {

// One stretch of a line in one format. Positions are from the text's top-left corner.
struct RichPiece {
  KitRect rect;
  std::string text;  // UTF-8
  KitFont font;
  KitColour colour = 0;
  bool underline = false;
};

struct RichLayout {
  std::vector<RichPiece> pieces;
  std::vector<KitFont> fonts;  // each font the pieces use, once
  float height = 0;
};

// The kit's font for a format at 96 dots per inch.
KitFont KitFontOfRichFormat(const RichFormat& format);

// `width` 0 or less: lines break only where the text breaks them.
RichLayout LayOutRichText(const RichDocument& document, float width, KitMeasure& measure);

// Draws the pieces that show in `area` with the text scrolled up by `scroll` pixels.
void DrawRichLayout(KitFrame& frame, const RichLayout& layout, const KitRect& area, float scroll);

}  // namespace qv
