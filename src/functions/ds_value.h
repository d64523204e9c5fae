#pragma once
// One element of a data structure, and the comparison every kind orders and matches by.
#include <cstdint>
#include <string_view>
#include <utility>

#include "script/rvalue.h"

namespace qv {

// An element keeps both parts of a value, as the text form writes them: a grid cell set
// to a real keeps the text of an earlier string, and one set to a string keeps its
// earlier real. Scripts see only `value`.
struct DsValue {
  DsValue() = default;
  explicit DsValue(RValue v) : value(std::move(v)) {}

  double RealPart() const { return value.IsReal() ? value.Real() : unused.Real(); }
  std::string_view StringPart() const { return value.IsString() ? value.Str() : unused.Str(); }

  RValue value;
  // The part the kind does not use: a string (or nothing) beside a real, a real beside a
  // string.
  RValue unused;
};

// Reals are equal within the tolerance (`precision`, or a relative 1e-12 when it is 0),
// strings compare by unsigned bytes, and every real is less than every string. Not a
// strict weak ordering: reals within the tolerance of a third need not be within each
// other's.
int CompareReals(double a, double b, double precision);
int CompareValues(const RValue& a, const RValue& b, double precision);
inline int CompareValues(const DsValue& a, const DsValue& b, double precision) {
  return CompareValues(a.value, b.value, precision);
}

// A total order on values that agrees with CompareValues wherever that is a strict weak
// ordering: exact for reals (NaN last), bytes for strings, reals first.
bool ExactlyLess(const RValue& a, const RValue& b);
bool ExactlyEqual(const RValue& a, const RValue& b);

// Ids, positions and coordinates: rounded, then the low 32 bits; INT32_MIN (never a valid
// id or position) when the real has no integer value.
int32_t DsInteger(double real);

}  // namespace qv
