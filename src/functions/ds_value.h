#pragma once
// The comparison every kind of data structure orders and matches values by.
#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "script/rvalue.h"

namespace qv {

// Reals are equal within the tolerance (`precision`, or a relative 1e-12 when it is 0),
// strings compare by unsigned bytes, and every real is less than every string. Not a
// strict weak ordering: reals within the tolerance of a third need not be within each
// other's.
inline int CompareReals(double a, double b, double precision) {
  double eps = precision;
  if (eps == 0) eps = std::max(1e-12 * std::min(std::fabs(a), std::fabs(b)), 1e-12);
  if (std::fabs(a - b) <= eps) return 0;
  return a < b ? -1 : 1;
}
inline int CompareValues(const RValue& a, const RValue& b, double precision) {
  if (a.IsReal()) return b.IsReal() ? CompareReals(a.Real(), b.Real(), precision) : -1;
  if (b.IsReal()) return 1;
  // char_traits<char> compares as unsigned bytes.
  int c = a.Str().compare(b.Str());
  return (c > 0) - (c < 0);
}

// A total order on values that agrees with CompareValues wherever that is a strict weak
// ordering: exact for reals (NaN last), bytes for strings, reals first.
bool ExactlyLess(const RValue& a, const RValue& b);
bool ExactlyEqual(const RValue& a, const RValue& b);

// Ids, positions and coordinates: rounded, then the low 32 bits; INT32_MIN (never a valid
// id or position) when the real has no integer value. DsIntegerRounded takes any real,
// out of line, so that callers keep no stack for it.
[[gnu::cold]] int32_t DsIntegerRounded(double real);
inline int32_t DsInteger(double real) {
#if defined(__SSE2__)
  // Whole numbers in 32 bits, the common case, need no rounding: the processor's
  // truncation gives INT32_MIN for anything else, which then differs from the real
  // unless it is that very number.
  const int32_t small = _mm_cvttsd_si32(_mm_set_sd(real));
  if (small == real) [[likely]]
    return small;
  return DsIntegerRounded(real);
#else
  return DsIntegerRounded(real);
#endif
}

}  // namespace qv
