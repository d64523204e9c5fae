#include "functions/ds_value.h"

#include <algorithm>
#include <cmath>

namespace qv {

bool ExactlyLess(const RValue& a, const RValue& b) {
  if (a.IsReal() != b.IsReal()) return a.IsReal();
  if (a.IsString()) return a.Str() < b.Str();
  double x = a.Real(), y = b.Real();
  if (std::isnan(x) || std::isnan(y)) return !std::isnan(x) && std::isnan(y);
  return x < y;
}

bool ExactlyEqual(const RValue& a, const RValue& b) { return !ExactlyLess(a, b) && !ExactlyLess(b, a); }

}  // namespace qv
