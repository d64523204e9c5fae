#include "functions/ds_value.h"

#include <algorithm>
#include <cmath>

namespace qv {

int CompareReals(double a, double b, double precision) {
  double eps = precision;
  if (eps == 0) eps = std::max(1e-12 * std::min(std::fabs(a), std::fabs(b)), 1e-12);
  if (std::fabs(a - b) <= eps) return 0;
  return a < b ? -1 : 1;
}

int CompareValues(const RValue& a, const RValue& b, double precision) {
  if (a.IsReal()) return b.IsReal() ? CompareReals(a.Real(), b.Real(), precision) : -1;
  if (b.IsReal()) return 1;
  // char_traits<char> compares as unsigned bytes.
  int c = a.Str().compare(b.Str());
  return (c > 0) - (c < 0);
}

bool ExactlyLess(const RValue& a, const RValue& b) {
  if (a.IsReal() != b.IsReal()) return a.IsReal();
  if (a.IsString()) return a.Str() < b.Str();
  double x = a.Real(), y = b.Real();
  if (std::isnan(x) || std::isnan(y)) return !std::isnan(x) && std::isnan(y);
  return x < y;
}

bool ExactlyEqual(const RValue& a, const RValue& b) { return !ExactlyLess(a, b) && !ExactlyLess(b, a); }

}  // namespace qv
