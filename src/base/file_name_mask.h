#pragma once
// File masks as Windows matches them: "*" any run of characters, "?" any one, letters
// in either case; "*.*" matches every name and a mask ending in ".*" also matches the
// name without an extension.
#include <string_view>

namespace qv {

bool MaskMatches(std::string_view mask, std::string_view name);

}  // namespace qv
