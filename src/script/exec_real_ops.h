#pragma once
// The binary operators on two reals, one inline function per operator for the
// specialised handlers. Each answers false where the careful out-of-line path must
// decide instead (a zero divisor, a non-finite result, a quotient beyond 64 bits, an
// operand of a bit operator that is not a whole number inside 64 bits); that path
// gives the same value or the error.
#include <cmath>
#include <cstdint>
#include <emmintrin.h>
#include <limits>

#include "script/comparisons.h"
#include "script/operators.h"
#include "script/rvalue.h"
#include "script/token_kinds.h"

namespace qv {

// An integral real inside the 64-bit range as that integer, which is what rounding to
// an integer gives it; false for any other value, without a call. The conversion gives
// -2^63 for NaN and anything out of range, which only -2^63 itself converts back to.
[[gnu::always_inline]] inline bool TryWholeInt64(double real, int64_t& out) {
  out = _mm_cvttsd_si64(_mm_set_sd(real));
  return static_cast<double>(out) == real;
}

constexpr bool IsBitOperator(int32_t op) {
  return op == tok::kBitOr || op == tok::kBitAnd || op == tok::kBitXor || op == tok::kShiftLeft ||
         op == tok::kShiftRight;
}

constexpr bool HasWholeArithmetic(int32_t op) {
  return op == tok::kPlus || op == tok::kMinus || op == tok::kTimes || op == tok::kDiv || op == tok::kMod;
}

// A bit operator on the integers of its operands.
template <int32_t Op>
[[gnu::always_inline]] inline int64_t WholeBits(int64_t a, int64_t b) {
  if constexpr (Op == tok::kBitOr) {
    return a | b;
  } else if constexpr (Op == tok::kBitAnd) {
    return a & b;
  } else if constexpr (Op == tok::kBitXor) {
    return a ^ b;
  } else {
    static_assert(Op == tok::kShiftLeft || Op == tok::kShiftRight);
    // Negative counts and counts of 64 or more shift every bit out.
    uint64_t n = static_cast<uint64_t>(b), u = static_cast<uint64_t>(a);
    return n >= 64 ? 0 : static_cast<int64_t>(Op == tok::kShiftLeft ? u << n : u >> n);
  }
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
  } else if constexpr (IsBitOperator(Op)) {
    // Integral operands convert as the careful path converts them; that path rounds the others.
    int64_t a, b;
    if (!TryWholeInt64(l, a) || !TryWholeInt64(r, b)) return false;
    out = static_cast<double>(WholeBits<Op>(a, b));
    return true;
  } else if constexpr (IsComparison(Op)) {
    out = ComparisonOf<Op>::Holds(l - r, kCompareEpsilon) ? 1.0 : 0.0;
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
  return WithComparison(op, [&]<class C>() { return DifferenceRange<C>(low, high); }, [] { return false; });
}

// ComparisonRange for every comparison, != as the differences outside low to high
// (both inclusive) that FastRealOp decides it by.
inline bool ComparisonBounds(int32_t op, double& low, double& high) {
  if (op != tok::kNotEqual) return ComparisonRange(op, low, high);
  low = -kCompareEpsilon;
  high = kCompareEpsilon;
  return true;
}

// make.template operator()<Op>() for the binary operator op; Op 0 for one without an
// inline path.
template <class Make>
decltype(auto) WithOperator(int32_t op, Make&& make) {
  switch (op) {
    case tok::kPlus: return make.template operator()<tok::kPlus>();
    case tok::kMinus: return make.template operator()<tok::kMinus>();
    case tok::kTimes: return make.template operator()<tok::kTimes>();
    case tok::kSlash: return make.template operator()<tok::kSlash>();
    case tok::kDiv: return make.template operator()<tok::kDiv>();
    case tok::kMod: return make.template operator()<tok::kMod>();
    case tok::kAnd: return make.template operator()<tok::kAnd>();
    case tok::kOr: return make.template operator()<tok::kOr>();
    case tok::kXor: return make.template operator()<tok::kXor>();
    case tok::kBitOr: return make.template operator()<tok::kBitOr>();
    case tok::kBitAnd: return make.template operator()<tok::kBitAnd>();
    case tok::kBitXor: return make.template operator()<tok::kBitXor>();
    case tok::kShiftLeft: return make.template operator()<tok::kShiftLeft>();
    case tok::kShiftRight: return make.template operator()<tok::kShiftRight>();
    default:
      return WithComparison(
          op, [&]<class C>() -> decltype(auto) { return make.template operator()<C::kOp>(); },
          [&]() -> decltype(auto) { return make.template operator()<0>(); });
  }
}

// Operators whose inline path covers the common case; the others go out of line directly.
constexpr bool HasFastRealOp(int32_t op) {
  return op == tok::kPlus || op == tok::kMinus || op == tok::kTimes || op == tok::kSlash || op == tok::kDiv ||
         op == tok::kMod || IsComparison(op) || op == tok::kAnd || op == tok::kOr || op == tok::kXor ||
         op == tok::kBitOr || op == tok::kBitAnd || op == tok::kBitXor || op == tok::kShiftLeft ||
         op == tok::kShiftRight;
}

}  // namespace qv
