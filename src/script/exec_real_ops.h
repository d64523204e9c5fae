#pragma once
// The binary operators on two reals, one inline function per operator for the
// specialised handlers. Each answers false where the careful out-of-line path must
// decide instead (a zero divisor, a non-finite result, a quotient beyond 64 bits, an
// operand of a bit operator that is not a whole number well inside 64 bits); that path
// gives the same value or the error.
#include <cmath>
#include <cstdint>
#include <limits>

#include "script/operators.h"
#include "script/rvalue.h"
#include "script/token_kinds.h"

namespace qv {

// An integral real well inside the 64-bit range as that integer, which is what rounding
// to an integer gives it; false for any other value, without a call.
[[gnu::always_inline]] inline bool TryWholeInt64(double real, int64_t& out) {
  if (!(real > -9.0e18 && real < 9.0e18)) return false;
  out = static_cast<int64_t>(real);
  return static_cast<double>(out) == real;
}

template <int32_t Op>
[[gnu::always_inline]] inline bool FastRealOp(double l, double r, double& out) {
  if constexpr (Op == tok::kPlus) {
    out = l + r;
  } else if constexpr (Op == tok::kMinus) {
    out = l - r;
  } else if constexpr (Op == tok::kTimes) {
    out = l * r;
  } else if constexpr (Op == tok::kSlash) {
    if (r == 0) return false;
    out = l / r;
  } else if constexpr (Op == tok::kDiv || Op == tok::kMod) {
    if (r == 0) return false;
    double q = l / r;
    if (!(q > -9.0e18 && q < 9.0e18)) return false;
    double t = static_cast<double>(static_cast<int64_t>(q));
    out = Op == tok::kDiv ? t : l - t * r;
  } else if constexpr (Op == tok::kBitOr || Op == tok::kBitAnd || Op == tok::kBitXor || Op == tok::kShiftLeft ||
                       Op == tok::kShiftRight) {
    // Integral operands convert as the careful path converts them; that path rounds the others.
    int64_t a, b;
    if (!TryWholeInt64(l, a) || !TryWholeInt64(r, b)) return false;
    int64_t bits;
    if constexpr (Op == tok::kBitOr) {
      bits = a | b;
    } else if constexpr (Op == tok::kBitAnd) {
      bits = a & b;
    } else if constexpr (Op == tok::kBitXor) {
      bits = a ^ b;
    } else {
      // Negative counts and counts of 64 or more shift every bit out.
      uint64_t n = static_cast<uint64_t>(b), u = static_cast<uint64_t>(a);
      bits = n >= 64 ? 0 : static_cast<int64_t>(Op == tok::kShiftLeft ? u << n : u >> n);
    }
    out = static_cast<double>(bits);
    return true;
  } else if constexpr (Op == tok::kLess) {
    out = (l - r) < -kCompareEpsilon ? 1.0 : 0.0;
    return true;
  } else if constexpr (Op == tok::kLessEqual) {
    out = (l - r) <= kCompareEpsilon ? 1.0 : 0.0;
    return true;
  } else if constexpr (Op == tok::kGreater) {
    out = (l - r) > kCompareEpsilon ? 1.0 : 0.0;
    return true;
  } else if constexpr (Op == tok::kGreaterEqual) {
    out = (l - r) >= -kCompareEpsilon ? 1.0 : 0.0;
    return true;
  } else if constexpr (Op == tok::kEqual || Op == tok::kAssign) {
    out = (l - r) > -kCompareEpsilon && (l - r) < kCompareEpsilon ? 1.0 : 0.0;
    return true;
  } else if constexpr (Op == tok::kNotEqual) {
    out = (l - r) < -kCompareEpsilon || (l - r) > kCompareEpsilon ? 1.0 : 0.0;
    return true;
  } else if constexpr (Op == tok::kAnd) {
    out = (l >= 0.5 && r >= 0.5) ? 1.0 : 0.0;
    return true;
  } else if constexpr (Op == tok::kOr) {
    out = (l >= 0.5 || r >= 0.5) ? 1.0 : 0.0;
    return true;
  } else if constexpr (Op == tok::kXor) {
    out = ((l >= 0.5) != (r >= 0.5)) ? 1.0 : 0.0;
    return true;
  } else {
    return false;
  }
  // A non-finite result takes the careful path, which faults when the operands were finite.
  return std::isfinite(out);
}

// The differences (left minus right) that make a comparison true as FastRealOp decides
// it, from low to high inclusive (NaN is in none); false for any other operator, and
// for != whose differences are two ranges.
inline bool ComparisonRange(int32_t op, double& low, double& high) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  switch (op) {
    case tok::kLess: low = -kInfinity, high = std::nextafter(-kCompareEpsilon, -kInfinity); return true;
    case tok::kLessEqual: low = -kInfinity, high = kCompareEpsilon; return true;
    case tok::kGreater: low = std::nextafter(kCompareEpsilon, kInfinity), high = kInfinity; return true;
    case tok::kGreaterEqual: low = -kCompareEpsilon, high = kInfinity; return true;
    case tok::kEqual:
    case tok::kAssign:
      low = std::nextafter(-kCompareEpsilon, kInfinity), high = std::nextafter(kCompareEpsilon, -kInfinity);
      return true;
    default: return false;
  }
}

// ComparisonRange for every comparison, != as the differences outside low to high
// (both inclusive) that FastRealOp decides it by.
inline bool ComparisonBounds(int32_t op, double& low, double& high) {
  if (op != tok::kNotEqual) return ComparisonRange(op, low, high);
  low = -kCompareEpsilon;
  high = kCompareEpsilon;
  return true;
}

// Operators whose inline path covers the common case; the others go out of line directly.
constexpr bool HasFastRealOp(int32_t op) {
  return op == tok::kPlus || op == tok::kMinus || op == tok::kTimes || op == tok::kSlash || op == tok::kDiv ||
         op == tok::kMod || op == tok::kLess || op == tok::kLessEqual || op == tok::kGreater ||
         op == tok::kGreaterEqual || op == tok::kEqual || op == tok::kAssign || op == tok::kNotEqual ||
         op == tok::kAnd || op == tok::kOr || op == tok::kXor || op == tok::kBitOr || op == tok::kBitAnd ||
         op == tok::kBitXor || op == tok::kShiftLeft || op == tok::kShiftRight;
}

}  // namespace qv
