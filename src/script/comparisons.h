#pragma once
// The six comparisons, one type each, and the one mapping from an operator to them.
// Reals compare by their difference d (left minus right) within a tolerance, texts by
// the sign of their byte order (a tolerance of 0). Every comparison is also a test
// x < limit (or x <= limit when inclusive) of x = scale * d, or scale * |d| for the
// equalities, which is the form loops and range tests take it in.
#include <cmath>
#include <cstdint>
#include <limits>

#include "script/token_kinds.h"

namespace qv {

// Reals compare with this absolute tolerance (switch labels do not).
constexpr double kCompareEpsilon = 1e-13;

template <int32_t Op>
struct ComparisonOf;

template <int32_t Op, double kScaleOf, double kLimitOf, bool kMagnitudeOf, bool kInclusiveOf>
struct ComparisonForm {
  static constexpr int32_t kOp = Op;
  static constexpr double kScale = kScaleOf, kLimit = kLimitOf;
  static constexpr bool kMagnitude = kMagnitudeOf, kInclusive = kInclusiveOf;
};

// Holds(d, e): whether the comparison holds for the difference d with tolerance e.
template <>
struct ComparisonOf<tok::kLess> : ComparisonForm<tok::kLess, 1.0, -kCompareEpsilon, false, false> {
  template <class T>
  [[gnu::always_inline]] static constexpr bool Holds(T d, T e) { return d < -e; }
};
template <>
struct ComparisonOf<tok::kLessEqual> : ComparisonForm<tok::kLessEqual, 1.0, kCompareEpsilon, false, true> {
  template <class T>
  [[gnu::always_inline]] static constexpr bool Holds(T d, T e) { return d <= e; }
};
template <>
struct ComparisonOf<tok::kGreater> : ComparisonForm<tok::kGreater, -1.0, -kCompareEpsilon, false, false> {
  template <class T>
  [[gnu::always_inline]] static constexpr bool Holds(T d, T e) { return d > e; }
};
template <>
struct ComparisonOf<tok::kGreaterEqual> : ComparisonForm<tok::kGreaterEqual, -1.0, kCompareEpsilon, false, true> {
  template <class T>
  [[gnu::always_inline]] static constexpr bool Holds(T d, T e) { return d >= -e; }
};
template <>
struct ComparisonOf<tok::kEqual> : ComparisonForm<tok::kEqual, 1.0, kCompareEpsilon, true, false> {
  template <class T>
  [[gnu::always_inline]] static constexpr bool Holds(T d, T e) { return d > -e && d < e; }
};
template <>
struct ComparisonOf<tok::kNotEqual> : ComparisonForm<tok::kNotEqual, -1.0, -kCompareEpsilon, true, false> {
  template <class T>
  [[gnu::always_inline]] static constexpr bool Holds(T d, T e) { return d < -e || d > e; }
};
// = in an expression is the equality.
template <>
struct ComparisonOf<tok::kAssign> : ComparisonOf<tok::kEqual> {};

// make.template operator()<ComparisonOf<op>>() for a comparison operator, otherwise()
// for any other.
template <class Make, class Otherwise>
constexpr decltype(auto) WithComparison(int32_t op, Make&& make, Otherwise&& otherwise) {
  switch (op) {
    case tok::kLess: return make.template operator()<ComparisonOf<tok::kLess>>();
    case tok::kLessEqual: return make.template operator()<ComparisonOf<tok::kLessEqual>>();
    case tok::kGreater: return make.template operator()<ComparisonOf<tok::kGreater>>();
    case tok::kGreaterEqual: return make.template operator()<ComparisonOf<tok::kGreaterEqual>>();
    case tok::kEqual:
    case tok::kAssign: return make.template operator()<ComparisonOf<tok::kEqual>>();
    case tok::kNotEqual: return make.template operator()<ComparisonOf<tok::kNotEqual>>();
    default: return otherwise();
  }
}

// <, <=, ==, =, !=, >= or >.
constexpr bool IsComparison(int32_t op) {
  return WithComparison(op, []<class>() { return true; }, [] { return false; });
}

// The differences that make comparison C true, from low to high inclusive (NaN is in
// none); false for != whose differences are two ranges.
template <class C>
bool DifferenceRange(double& low, double& high) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // The largest x below the limit (or the limit itself) and the smallest -x above -limit.
  const double top = C::kInclusive ? C::kLimit : std::nextafter(C::kLimit, -kInfinity);
  const double bottom = C::kInclusive ? -C::kLimit : std::nextafter(-C::kLimit, kInfinity);
  if constexpr (C::kMagnitude) {
    if (C::kScale < 0) return false;
    low = bottom, high = top;
  } else if constexpr (C::kScale > 0) {
    low = -kInfinity, high = top;
  } else {
    low = bottom, high = kInfinity;
  }
  return true;
}

}  // namespace qv
