#pragma once
// How far text reaches in a font: the pen's advance per character, per line and the
// size of a whole text.
#include <cstdint>
#include <string_view>

namespace qv {

class CFont;

// A character outside the font's range advances as its first character, or as the
// space when the range holds the space.
int32_t GlyphShift(const CFont& font, uint8_t character);
int64_t TextLineWidth(const CFont& font, std::string_view line);
// The glyph height of the font's first character.
int32_t LineHeight(const CFont& font);
// At least 1, also for an empty text.
int64_t TextWidth(const CFont& font, std::string_view text, int32_t wrap_width);
// Lines `sep` apart (the line height when sep < 0); 1 for an empty text.
int64_t TextHeight(const CFont& font, std::string_view text, int32_t sep, int32_t wrap_width);

}  // namespace qv
