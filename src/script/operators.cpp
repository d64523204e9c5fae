/*
 * Gives the script's operators their meaning on RValue operands. ApplyBinary sends two reals to
 * ApplyRealBinary, compares two values of the same kind as strings, joins two strings for +,
 * repeats a string for real * string, and otherwise returns the operator's type-error message.
 * Arithmetic overflow and integers that do not fit 64 bits throw ScriptFault, while division by
 * zero returns a message instead. Truth follows the 0.5 threshold, and bitwise operators work on
 * operands rounded half to even.
 */
#include "script/operators.h"

#include <cmath>
#include <string>

#include "script/token_kinds.h"

namespace qv {

namespace {

// Throws only when finite operands produce a non-finite result, so 1e308 * 10 faults while an
// operand that is already infinite or NaN passes through unchanged.
double Checked(double result, double l, double r) {
  if (!std::isfinite(result) && std::isfinite(l) && std::isfinite(r)) throw ScriptFault("arithmetic overflow");
  return result;
}

double FromInt64(int64_t v) { return static_cast<double>(v); }

// Shifts of 64 bits or more (and negative counts) give 0.
uint64_t ShiftCount(double r, bool& zero) {
  // RoundToInt64 throws for NaN or counts outside the 64-bit range; a count of 64 or -1 sets zero,
  // and 1.5 rounds to 2.
  int64_t n = RoundToInt64(r);
  zero = n < 0 || n >= 64;
  return zero ? 0 : static_cast<uint64_t>(n);
}

// The quotient truncated towards zero, as a 64-bit integer.
int64_t TruncatedQuotient(double l, double r) {
  // Example: -7 / 2 gives -3.5, which becomes -3. The negated range test also rejects NaN, which
  // Checked lets through when an operand is already NaN.
  double q = Checked(l / r, l, r);
  // The conversion truncates towards zero; only its range needs checking.
  if (!(q > -9223372036854775808.0 && q < 9223372036854775808.0)) throw ScriptFault("quotient beyond 64 bits");
  return static_cast<int64_t>(q);
}

const char* WrongTypes(int32_t op) {
  switch (op) {
    case tok::kPlus: return "Wrong type of arguments to +.";
    case tok::kMinus: return "Wrong type of arguments to -.";
    case tok::kTimes: return "Wrong type of arguments to *.";
    case tok::kSlash: return "Wrong type of arguments to /.";
    case tok::kDiv: return "Wrong type of arguments to div.";
    case tok::kMod: return "Wrong type of arguments to mod.";
    case tok::kAnd: return "Wrong type of arguments for &&.";
    case tok::kOr: return "Wrong type of arguments for ||.";
    case tok::kXor: return "Wrong type of arguments for ^^.";
    case tok::kBitOr: return "Wrong type of arguments for |.";
    case tok::kBitAnd: return "Wrong type of arguments for &.";
    case tok::kBitXor: return "Wrong type of arguments for ^.";
    case tok::kShiftLeft: return "Wrong type of arguments for <<.";
    case tok::kShiftRight: return "Wrong type of arguments for >>.";
    default: return "Internal error: unknown binary operator.";
  }
}

// d is the difference of the operands (or the sign of a string comparison).
bool CompareDifference(int32_t op, double d) {
  // Both lambdas hand d and kCompareEpsilon to a comparison type's Holds: the generic one to
  // whichever type WithComparison supplies for op, the other to the greater-than type.
  return WithComparison(
      op, [d]<class C>() { return C::Holds(d, kCompareEpsilon); },
      [d] { return ComparisonOf<tok::kGreater>::Holds(d, kCompareEpsilon); });
}

}  // namespace

double CompareStrings(int32_t op, std::string_view left, std::string_view right) {
  // std::string_view::compare gives a negative, zero or positive int by byte order, which stands
  // in for the difference; "abc" < "abd" sees a negative value and yields 1.
  return CompareDifference(op, left.compare(right)) ? 1.0 : 0.0;
}

const char* ApplyUnary(int32_t op, RValue& value) {
  // Only reals take unary operators. ! gives 1 below 0.5 and 0 from 0.5 up; ~ rounds to a 64-bit
  // integer first, so ~5 gives -6 and ~2.5 rounds to 2, then gives -3.
  if (!value.IsReal()) return "Wrong type of arguments to unary operator.";
  double v = value.Real();
  switch (op) {
    case tok::kNot: value.SetReal(v >= 0.5 ? 0.0 : 1.0); return nullptr;
    case tok::kPlus: return nullptr;
    case tok::kMinus: value.SetReal(-v); return nullptr;
    case tok::kBitNot: value.SetReal(FromInt64(~RoundToInt64(v))); return nullptr;
    default: return "Internal error: unknown unary operator.";
  }
}

const char* ApplyRealBinary(int32_t op, double l, double r, double& out) {
  switch (op) {
    case tok::kPlus: out = Checked(l + r, l, r); return nullptr;
    case tok::kMinus: out = Checked(l - r, l, r); return nullptr;
    case tok::kTimes: out = Checked(l * r, l, r); return nullptr;
    case tok::kSlash:
      if (r == 0) return "Division by 0.";
      out = Checked(l / r, l, r);
      return nullptr;
    case tok::kDiv:
      if (r == 0) return "Division by 0.";
      out = FromInt64(TruncatedQuotient(l, r));
      return nullptr;
    case tok::kMod:
      if (r == 0) return "Modulo by 0.";
      // The remainder takes the sign of l: 7 mod -2 is 7 - (-3)(-2) = 1, and -7 mod 2 is -7 -
      // (-3)(2) = -1.
      out = Checked(l - FromInt64(TruncatedQuotient(l, r)) * r, l, r);
      return nullptr;
    // Both operands are already values here, so nothing short-circuits; 0.5 or more counts as true
    // and the result is 1 or 0.
    case tok::kAnd: out = (l >= 0.5 && r >= 0.5) ? 1.0 : 0.0; return nullptr;
    case tok::kOr: out = (l >= 0.5 || r >= 0.5) ? 1.0 : 0.0; return nullptr;
    case tok::kXor: out = ((l >= 0.5) != (r >= 0.5)) ? 1.0 : 0.0; return nullptr;
    case tok::kBitOr: out = FromInt64(RoundToInt64(l) | RoundToInt64(r)); return nullptr;
    case tok::kBitAnd: out = FromInt64(RoundToInt64(l) & RoundToInt64(r)); return nullptr;
    case tok::kBitXor: out = FromInt64(RoundToInt64(l) ^ RoundToInt64(r)); return nullptr;
    case tok::kShiftLeft:
    case tok::kShiftRight: {
      // Working on the unsigned bit pattern makes >> fill with zeros: -1 >> 60 gives 15, not -1. A
      // left shift that sets bit 63 comes back negative through the signed cast.
      uint64_t bits = static_cast<uint64_t>(RoundToInt64(l));
      bool zero;
      uint64_t n = ShiftCount(r, zero);
      uint64_t shifted = zero ? 0 : (op == tok::kShiftLeft ? bits << n : bits >> n);
      out = FromInt64(static_cast<int64_t>(shifted));
      return nullptr;
    }
    default:
      if (IsComparisonOperator(op)) {
        // The difference may overflow for huge operands; its sign still decides.
        out = CompareDifference(op, l - r) ? 1.0 : 0.0;
        return nullptr;
      }
      return "Internal error: unknown binary operator.";
  }
}

const char* ApplyBinary(int32_t op, RValue& left, const RValue& right) {
  if (left.IsReal() && right.IsReal()) {
    double out;
    const char* error = ApplyRealBinary(op, left.Real(), right.Real(), out);
    if (!error) left.SetReal(out);
    return error;
  }
  // Two reals already returned above, so matching kinds here means two strings; a real against a
  // string cannot be compared.
  if (IsComparisonOperator(op)) {
    if (left.Kind() != right.Kind()) return "Cannot compare arguments.";
    left.SetReal(CompareStrings(op, left.Str(), right.Str()));
    return nullptr;
  }
  if (op == tok::kPlus && left.IsString() && right.IsString()) {
    left = RValue::Concat(left.Str(), right.Str());
    return nullptr;
  }
  // Only real * string repeats; string * real reaches WrongTypes. The count rounds half to even,
  // so 2.5 * "ab" gives "abab".
  if (op == tok::kTimes && left.IsReal() && right.IsString()) {
    int64_t n = RoundToInt64(left.Real());
    std::string_view unit = right.Str();
    if (n <= 0 || unit.empty()) {
      left.SetString("");
      return nullptr;
    }
    // Checked by division so the product cannot overflow: a two-byte unit allows at most
    // 0x3fffffff copies.
    if (static_cast<uint64_t>(n) > kMaxScriptStringLength / unit.size()) throw ScriptFault("string too long");
    std::string repeated;
    repeated.reserve(unit.size() * static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) repeated.append(unit);
    left.SetString(repeated);
    return nullptr;
  }
  return WrongTypes(op);
}

}  // namespace qv
