#include "base/random_generator.h"

namespace qv {

int64_t RandomGenerator::NextBelow(int64_t n) {
  Advance();
  // n == INT64_MIN cannot be negated; its magnitude fits the unsigned product anyway.
  uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  // (seed * magnitude) >> 32 without a 128-bit product: the high part of the
  // magnitude contributes whole units, the low part only its carry.
  uint64_t scaled = seed_ * (magnitude >> 32) + ((seed_ * (magnitude & 0xffffffffu)) >> 32);
  return n < 0 ? -static_cast<int64_t>(scaled) : static_cast<int64_t>(scaled);
}

}  // namespace qv
