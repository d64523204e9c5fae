#pragma once
// Two strings compared by a comparison operator known when compiling, as the general
// operator decides it: by the sign of their byte order.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "script/comparisons.h"
#include "script/token_kinds.h"

namespace qv {

// The same n bytes at a and b; short texts (the usual names and labels) are read in a
// few overlapping words instead of through a call.
[[gnu::always_inline]] inline bool SameBytes(const char* a, const char* b, size_t n) {
  auto word = [](const char* p, auto w) {
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  if (n >= 8 && n <= 16) {
    return word(a, uint64_t{}) == word(b, uint64_t{}) && word(a + n - 8, uint64_t{}) == word(b + n - 8, uint64_t{});
  }
  if (n >= 4 && n < 8) {
    return word(a, uint32_t{}) == word(b, uint32_t{}) && word(a + n - 4, uint32_t{}) == word(b + n - 4, uint32_t{});
  }
  if (n < 4) return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
  return std::memcmp(a, b, n) == 0;
}

template <int32_t Op>
[[gnu::always_inline]] inline double CompareTexts(std::string_view l, std::string_view r) {
  using C = ComparisonOf<Op>;
  if constexpr (C::kMagnitude) {
    bool same = l.size() == r.size() && SameBytes(l.data(), r.data(), l.size());
    return same == (C::kOp == tok::kEqual) ? 1.0 : 0.0;
  } else {
    return C::Holds(l.compare(r), 0) ? 1.0 : 0.0;
  }
}

template <int32_t Op>
constexpr bool kComparesTexts = IsComparison(Op);

}  // namespace qv
