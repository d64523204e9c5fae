/*
 * Parses the decimal integer typed into a box: spaces on either side and a sign are allowed, and
 * anything outside 32 bits is rejected.
 */
#include "dialogs/integer_text.h"

namespace qv {

std::optional<int32_t> ParseIntegerText(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t digits_start = i;
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Stopping just past INT32_MAX + 1 keeps long digit strings from overflowing the 64-bit sum.
    // The + 1 lets "-2147483648" through, while its positive form fails below.
    if (value > int64_t(INT32_MAX) + 1) return std::nullopt;
  }
  if (i == digits_start) return std::nullopt;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i != text.size()) return std::nullopt;
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return int32_t(value);
}

}  // namespace qv
