/*
 * Formats reals and strings for watches and variable lists, and pads variable lines.
 */
#include "dialogs/debug_value_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "script/number_text.h"

namespace qv {

namespace {

constexpr double kNearlyWhole = 1e-12;
constexpr int kSignificantDigits = 10;

// Tolerance for treating a real as whole, shared by the integer test and the decimal search.
bool NearlyWhole(double v) { return std::fabs(v - std::nearbyint(v)) < kNearlyWhole; }

// Decimals that leave 10 significant digits; |v| is at least about 1e-12 here, so the
// count stays small.
int64_t DecimalsForSignificantDigits(double v) {
  // For 123.4567, magnitude is 2, giving 3 whole digits and 7 decimals. For 0.00012345, magnitude
  // is -4, giving -3 whole digits and 13 decimals.
  const double magnitude = std::floor(std::log10(std::fabs(v)));
  const int64_t whole_digits = int64_t(magnitude) + 1;
  return std::max<int64_t>(0, kSignificantDigits - whole_digits);
}

std::string RealText(double v) {
  int64_t whole = 0;
  // Also produces `whole`, used when v is nearly whole.
  if (!std::isfinite(v) || !TryRoundToInt64(v, whole)) return "ERROR";
  if (NearlyWhole(v)) return std::to_string(whole);
  std::string text;
  double scale = 1;
  // Scales by 100, 10^4, 10^6 and 10^8 in turn. For example, 0.125 is not whole at 100 but is at
  // 10000, so it gets 4 decimals.
  for (int64_t decimals = 2; decimals <= 8; decimals += 2) {
    scale *= 100;
    if (NearlyWhole(v * scale)) return FormatFixed(v, decimals, text) ? text : "ERROR";
  }
  return FormatFixed(v, DecimalsForSignificantDigits(v), text) ? text : "ERROR";
}

}  // namespace

std::string DebugValueText(const RValue& value) {
  if (value.IsString()) return std::string(value.Str());
  return RealText(value.Real());
}

std::string DebugVariableLine(std::string_view name, const RValue& value) {
  std::string line(name);
  line += ':';
  // A name of 19 or more characters is not padded, so its value starts right after the colon.
  if (line.size() < 20) line.resize(20, ' ');
  line += DebugValueText(value);
  std::string kept;
  for (char c : line)
    if (c != '\0') kept += c;
  return kept + "\r\n";
}

std::string DebugSeparatorLine() { return std::string(32, '_') + "\r\n"; }

}  // namespace qv
