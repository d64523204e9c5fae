#pragma once
// Random values for the data-structure tests: families on which the value comparison is
// a strict weak ordering and families on which it is not.
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "script/rvalue.h"

namespace qv::test {

enum class ValueFamily {
  kSpacedReals,  // integers and -0: exact duplicates, never within the tolerance
  kCloseReals,   // steps of 0.6e-8: neighbours equal, second neighbours not
  kStrings,
  kMixed,        // all of the above
  kEdgeReals,    // far apart and within relative tolerances, both signs, now and then NaN
};

inline RValue RandomValue(std::mt19937& rng, ValueFamily family) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  if (family == ValueFamily::kMixed) family = static_cast<ValueFamily>(pick(3));
  switch (family) {
    case ValueFamily::kSpacedReals: {
      // -0 and 0 are equal and still tell apart in the text form.
      int v = pick(40) - 20;
      return RValue(v == 0 && pick(2) ? -0.0 : v);
    }
    case ValueFamily::kCloseReals: return RValue(pick(12) * 0.6e-8 + (pick(4) == 0 ? pick(3) : 0));
    case ValueFamily::kEdgeReals: {
      static const double kReals[] = {-1e15, -1.0 - 1e-12, -1.0, -0.5e-12, 0.0, 0.7e-12, 1.0, 1.0 + 1e-12,
                                      1.0 + 3e-12, 2.5, 1e15, 1e15 + 0.125};
      if (pick(800) == 0) return RValue(std::nan(""));
      return RValue(kReals[pick(12)]);
    }
    default: {
      static const char* const kTexts[] = {"", "a", "b", "B", "ab", "aB", "ba", "\xe9", "a\xe9", "zz"};
      return RValue::String(kTexts[pick(10)]);
    }
  }
}

}  // namespace qv::test
