#pragma once
// The game's one random generator: a 32-bit linear congruential state shared by
// scripts, particles, motion planning and shuffles, so a fixed seed repeats a run.
#include <cstdint>

namespace qv {

class RandomGenerator {
 public:
  void SetSeed(uint32_t seed) { seed_ = seed; }
  uint32_t Seed() const { return seed_; }

  // A real in [0, 1).
  double NextReal() {
    Advance();
    return seed_ / 4294967296.0;
  }
  // An integer in [0, n) for n > 0, and its mirror (n, 0] for n < 0; 0 for n = 0.
  // For n below 2^32 this is the high half of the 64-bit product of state and n.
  int64_t NextBelow(int64_t n);

 private:
  void Advance() { seed_ = seed_ * 134775813u + 1u; }

  uint32_t seed_ = 0;
};

}  // namespace qv
