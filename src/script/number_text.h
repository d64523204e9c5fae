#pragma once
// Reals as text, the one formatter behind string(), string_format() and every place
// that shows a value (debug output, messages).
#include <cstdint>
#include <string>

namespace qv {

// x in fixed notation with `decimals` decimals (0 when negative) and "." as the
// separator. A value exactly halfway rounds away from zero (0.125 gives 0.13); a value
// that rounds to zero has no sign. False for non-finite values and for texts longer
// than a script string may be.
bool FormatFixed(double x, int64_t decimals, std::string& out);

// An integral real without decimals, any other with two; "ERROR" when x does not fit
// a 64-bit integer.
std::string RealToText(double x);

}  // namespace qv
