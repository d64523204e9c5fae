#include "script/number_text.h"

#include <bit>
#include <charconv>
#include <cmath>

#include "script/rvalue.h"

namespace qv {

namespace {

// Every finite double has at most this many decimals in its exact expansion.
constexpr int kMaxExactDecimals = 1074;

// The number of decimals of the exact expansion of a finite x (a dyadic fraction
// m / 2^k with m odd has exactly k).
int ExactDecimals(double x) {
  if (x == 0 || !std::isfinite(x)) return 0;
  int exponent;
  double fraction = std::frexp(std::fabs(x), &exponent);
  auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  int power = exponent - 53 + std::countr_zero(mantissa);
  return power >= 0 ? 0 : -power;
}

// Adds one unit in the last digit of a digit string ("-12.99" becomes "-13.00").
void IncrementLastDigit(std::string& text) {
  for (size_t i = text.size(); i-- > 0;) {
    char& c = text[i];
    if (c == '.') continue;
    if (c == '-') {
      text.insert(i + 1, 1, '1');
      return;
    }
    if (c != '9') {
      ++c;
      return;
    }
    c = '0';
  }
  text.insert(0, 1, '1');
}

void DropSignOfZero(std::string& text) {
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
}

}  // namespace

bool FormatFixed(double x, int64_t decimals, std::string& out) {
  if (!std::isfinite(x)) return false;
  if (decimals < 0) decimals = 0;
  // Sign, up to 309 integer digits and the point.
  constexpr size_t kIntegerRoom = 320;
  if (static_cast<uint64_t>(decimals) > kMaxScriptStringLength - kIntegerRoom) return false;
  // Beyond the exact expansion every further decimal is a zero.
  int printed = static_cast<int>(decimals > kMaxExactDecimals ? kMaxExactDecimals : decimals);
  // std::to_chars rounds halves to even; a true halfway case (the exact expansion has
  // one decimal more than asked) is printed exactly and rounded away from zero here.
  bool halfway = ExactDecimals(x) == printed + 1;
  int precision = halfway ? printed + 1 : printed;
  std::string text(kIntegerRoom + static_cast<size_t>(precision), '\0');
  auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), x, std::chars_format::fixed, precision);
  if (ec != std::errc()) return false;
  text.resize(static_cast<size_t>(end - text.data()));
  if (halfway) {
    text.pop_back();
    if (text.back() == '.') text.pop_back();
    IncrementLastDigit(text);
  }
  if (decimals > printed) {
    if (printed == 0) text += '.';
    text.append(static_cast<size_t>(decimals - printed), '0');
  }
  DropSignOfZero(text);
  out = std::move(text);
  return true;
}

std::string RealToText(double x) {
  int64_t whole;
  if (!TryRoundToInt64(x, whole)) return "ERROR";
  if (static_cast<double>(whole) == x) return std::to_string(whole);
  std::string text;
  FormatFixed(x, 2, text);
  return text;
}

}  // namespace qv
