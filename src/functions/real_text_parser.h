#pragma once
// The number syntax of real(): optional blanks, an optional sign, digits with an
// optional fraction after ".", an optional exponent; nothing else (no hex, no
// infinities, no thousands separators, no locale).
#include <string_view>

namespace qv {

// Text that is empty after trimming spaces and control characters reads as 0.
// False when the text is not such a number or its value is beyond the double range
// (values too small to represent read as 0).
bool ParseRealText(std::string_view text, double& out);

}  // namespace qv
