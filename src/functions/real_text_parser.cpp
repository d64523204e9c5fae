#include "functions/real_text_parser.h"

#include <charconv>
#include <cstdint>

#include "base/text_trim.h"

namespace qv {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipDigits(std::string_view s, size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// Where the first significant digit of a number in plain syntax stands: positive for
// numbers of 1 or more, else zero or negative. Only its sign matters, so the exponent
// is read with a cap.
int64_t DecimalOrder(std::string_view s) {
  size_t e = s.find_first_of("eE");
  std::string_view mantissa = s.substr(0, e);
  int64_t exponent = 0;
  if (e != std::string_view::npos) {
    size_t i = e + 1;
    bool negative = s[i] == '-';
    if (s[i] == '+' || s[i] == '-') ++i;
    for (; i < s.size() && exponent < 1000000000; ++i) exponent = exponent * 10 + (s[i] - '0');
    if (negative) exponent = -exponent;
  }
  size_t point = mantissa.find('.');
  if (point == std::string_view::npos) point = mantissa.size();
  size_t first = mantissa.find_first_not_of("0.");
  if (first == std::string_view::npos) return INT64_MIN;  // zero
  auto order = first < point ? static_cast<int64_t>(point - first) : -static_cast<int64_t>(first - point - 1);
  return order + exponent;
}

}  // namespace

bool ParseRealText(std::string_view text, double& out) {
  std::string_view s = TrimmedOfBlanks(text);
  if (s.empty()) {
    out = 0;
    return true;
  }
  bool negative = s[0] == '-';
  if (s[0] == '+' || s[0] == '-') s.remove_prefix(1);
  // The mantissa needs a digit before or after the point.
  size_t integer_end = SkipDigits(s, 0);
  size_t i = integer_end;
  size_t fraction_digits = 0;
  if (i < s.size() && s[i] == '.') {
    size_t fraction_end = SkipDigits(s, i + 1);
    fraction_digits = fraction_end - (i + 1);
    i = fraction_end;
  }
  if (integer_end == 0 && fraction_digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t exponent_end = SkipDigits(s, j);
    if (exponent_end == j) return false;
    i = exponent_end;
  }
  if (i != s.size()) return false;

  // The text is now plain decimal syntax, which from_chars converts exactly rounded.
  double magnitude = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, std::chars_format::general);
  if (end != s.data() + s.size()) return false;
  if (ec == std::errc::result_out_of_range) {
    // Too small to represent reads as 0; too large is an error.
    if (DecimalOrder(s) > 0) return false;
    magnitude = 0;
  } else if (ec != std::errc()) {
    return false;
  }
  out = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace qv
