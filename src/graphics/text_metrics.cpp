/*
 * Measures text in a font by adding up per-character advances from the font's tables. GlyphShift
 * picks one advance, and TextLineWidth sums it over a line. TextWidth and TextHeight first split
 * the text with SplitTextLines under the same wrap width, then take the widest line or count the
 * lines.
 */
#include "graphics/text_metrics.h"

#include <algorithm>

#include "graphics/text_lines.h"
#include "resources/font.h"

namespace qv {

namespace {

// Clamping lets any int index one of 256 slots; e.g. a first_character of 300 reads slot 255 and
// -4 reads slot 0.
size_t CharacterSlot(int32_t c) { return size_t(std::clamp(c, 0, 255)); }

}  // namespace

int32_t GlyphShift(const CFont& font, uint8_t character) {
  const int32_t first = font.first_character, last = font.last_character;
  if (first <= character && character <= last) return font.glyph_shift[character];
  if (first >= 33 || last < 32) return font.glyph_shift[CharacterSlot(first)];
  return font.glyph_shift[32];
}

int64_t TextLineWidth(const CFont& font, std::string_view line) {
  int64_t width = 0;
  for (char c : line) width += GlyphShift(font, uint8_t(c));
  return width;
}

int32_t LineHeight(const CFont& font) { return font.glyph_height[CharacterSlot(font.first_character)]; }

int64_t TextWidth(const CFont& font, std::string_view text, int32_t wrap_width) {
  int64_t widest = 1;
  for (const std::string& line : SplitTextLines(font, text, wrap_width))
    widest = std::max(widest, TextLineWidth(font, line));
  return widest;
}

int64_t TextHeight(const CFont& font, std::string_view text, int32_t sep, int32_t wrap_width) {
  const int64_t lines = int64_t(SplitTextLines(font, text, wrap_width).size());
  if (lines == 0) return 1;
  const int64_t distance = sep < 0 ? LineHeight(font) : sep;
  // E.g. 3 lines, a line height of 12 and sep -1 give 12 + 12 × 2 = 36; with sep 20 they give 12 +
  // 20 × 2 = 52.
  return LineHeight(font) + distance * (lines - 1);
}

}  // namespace qv
