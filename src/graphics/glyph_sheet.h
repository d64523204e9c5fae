#pragma once
// Fonts rendered in advance from installed faces: the glyph sheet (one coverage byte
// per pixel) and the table of where each glyph lies and how the pen moves. The runner
// builds them for the default font and font_add; the builder for fonts a project names
// only by family, so both give the same bytes.
#include <cstdint>
#include <memory>
#include <string>

#include "resources/font.h"

namespace qv {

// Fills the glyph tables and the sheet from the font's family, size, style and range
// (the range must lie in 0 … 255). False, with an empty sheet and zero glyphs, when no
// face can be opened at that size or the sheet would be wider than any texture.
bool BuildGlyphSheet(CFont& font);

// A font of a system face as scripts ask for one: the range clamped to 0 … 255 and a
// size of 0 or less taken as 12. `family` is the game's text (Windows-1252).
std::unique_ptr<CFont> MakeSystemFont(const std::string& family, int32_t size, bool bold, bool italic,
                                      int32_t first, int32_t last);

}  // namespace qv
