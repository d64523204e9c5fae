#pragma once
// The two byte-substitution schemes of the game data: the enciphered resource block
// and the seeded range substitution of extension packages. Each has its exact inverse
// so that the builder writes what the runner reads.
#include <cstdint>
#include <array>

#include "base/cstream.h"

namespace qv {

// Reads the stored block (fillers, table, payload) from `source` and returns the
// deciphered payload positioned at 0.
CStream ReadEnciphered(CStream& source);

struct EncipherOptions {
  std::array<uint8_t, 256> table;  // any permutation of 0..255
  int32_t filler_a = 0;
  int32_t filler_b = 0;
  uint32_t filler_seed = 0;  // filler words are derived from this
};
// A random table and filler counts from `seed`.
EncipherOptions MakeEncipherOptions(uint32_t seed);
void WriteEnciphered(CStream& dest, const CStream& payload, const EncipherOptions& options);

// Seeded substitution applied in place from `first` over `count` bytes (count <= 0: to the end).
void DecipherRange(CStream& s, int32_t seed, int64_t first, int64_t count);
void EncipherRange(CStream& s, int32_t seed, int64_t first, int64_t count);

}  // namespace qv
