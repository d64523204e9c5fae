#pragma once
// Text cut into the lines it is drawn as: "#" breaks a line ("\#" is a "#" itself),
// carriage returns and line feeds break it too, and a wrap width breaks it between words.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class CFont;

// The lines of the text; with `wrap_width` ≥ 0 a line is wrapped after spaces and
// hyphens so that it stays within that width in the font (a word wider stands alone).
// An empty text has no lines; a break at the very end starts none.
std::vector<std::string> SplitTextLines(const CFont& font, std::string_view text, int32_t wrap_width);

}  // namespace qv
