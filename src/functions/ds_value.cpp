/*
 * Holds the out-of-line parts of the value comparison: the rounding fallback for ids and the exact
 * total order.
 */
#include "functions/ds_value.h"

#include <algorithm>
#include <cmath>

namespace qv {

int32_t DsIntegerRounded(double real) {
  int64_t whole;
  if (!TryRoundToInt64(real, whole)) return INT32_MIN;
  // Going through uint64 keeps the low 32 bits with wraparound; for example, 4294967297 gives 1.
  return static_cast<int32_t>(static_cast<uint64_t>(whole));
}

bool ExactlyLess(const RValue& a, const RValue& b) {
  if (a.IsReal() != b.IsReal()) return a.IsReal();
  if (a.IsString()) return a.Str() < b.Str();
  double x = a.Real(), y = b.Real();
  // NaN sorts after every other real, and two NaNs compare equal.
  if (std::isnan(x) || std::isnan(y)) return !std::isnan(x) && std::isnan(y);
  return x < y;
}

bool ExactlyEqual(const RValue& a, const RValue& b) { return !ExactlyLess(a, b) && !ExactlyLess(b, a); }

}  // namespace qv
