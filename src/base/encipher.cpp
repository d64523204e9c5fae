/*
 * Implements two reversible byte ciphers over CStream. The resource block holds two filler counts
 * and that many filler words around a 256-byte substitution table, then a length-prefixed payload.
 * ReadEnciphered undoes the payload with a substitution pass chained to the previous byte, then a
 * pass of backward swaps. WriteEnciphered applies the exact inverse steps in the opposite order.
 * The range scheme builds a seeded table of adjacent swaps and substitutes bytes in place, and
 * inverting that table gives DecipherRange.
 */
#include "base/encipher.h"

#include <utility>

namespace qv {

namespace {

// Shared by DecipherRange and EncipherRange; changing one breaks every stored package.
struct RangeCipherConstants {
  static constexpr int32_t kModulus = 250;
  static constexpr int32_t kAddend = 6;
  static constexpr int32_t kPositionModulus = 254;
  static constexpr int32_t kRounds = 10000;
};

// Forward table of the range substitution. Positions stay within 1..254, so the swap
// partner stays within 2..255 and entry 0 never moves, whatever the seed.
std::array<uint8_t, 256> RangeForwardTable(int32_t seed) {
  using K = RangeCipherConstants;
  int32_t first = seed % K::kModulus + K::kAddend;
  int32_t second = seed / K::kModulus;
  // The C++ remainder keeps the seed's sign, so negative parts are brought up: seed -300 gives
  // first -44 + 256 = 212 and second 255.
  if (first < 0) first += 256;
  if (second < 0) second += 256;
  std::array<uint8_t, 256> forward;
  for (int i = 0; i < 256; ++i) forward[size_t(i)] = uint8_t(i);
  for (int32_t r = 1; r <= K::kRounds; ++r) {
    // 64-bit products and a non-negative remainder keep any seed inside 1..254.
    int64_t m = (int64_t(r) * first + second) % K::kPositionModulus;
    if (m < 0) m += K::kPositionModulus;
    // Adding 1 places p in 1..254, so the swap with p + 1 never touches entry 0.
    size_t p = size_t(m) + 1;
    std::swap(forward[p], forward[p + 1]);
  }
  return forward;
}

void SubstituteRange(CStream& s, const std::array<uint8_t, 256>& table, int64_t first, int64_t count) {
  int64_t size = int64_t(s.Size());
  if (first < 0) first = 0;
  // A count of zero or less runs to the end, and a start at or past the end changes nothing.
  int64_t end = count <= 0 ? size : std::min(size, first + count);
  uint8_t* b = s.Data();
  for (int64_t i = first; i < end; ++i) b[i] = table[b[i]];
}

}  // namespace

CStream ReadEnciphered(CStream& source) {
  int32_t filler_a = source.ReadInteger();
  int32_t filler_b = source.ReadInteger();
  // Negative counts would become huge skip lengths, so they are refused.
  if (filler_a < 0 || filler_b < 0) throw StreamError("negative filler count");
  source.Skip(size_t(filler_a) * 4);
  std::array<uint8_t, 256> table;
  source.ReadBytes(table.data(), 256);
  source.Skip(size_t(filler_b) * 4);
  CStream payload = source.ReadBlock();

  std::array<uint8_t, 256> inverse{};
  // The inverse of the stored table undoes the writer's substitution.
  for (int i = 0; i < 256; ++i) inverse[table[size_t(i)]] = uint8_t(i);

  uint8_t* b = payload.Data();
  const size_t n = payload.Size();
  // Runs from the end so that b[i - 1] is still enciphered when b[i] uses it, as it was when
  // WriteEnciphered used it. Byte 0 is not substituted.
  for (size_t i = n; i-- > 1;) b[i] = uint8_t(inverse[b[i]] - b[i - 1] - i);
  for (size_t i = n; i-- > 0;) {
    size_t back = table[i % 256];
    // Swaps that would reach before the start go to index 0.
    size_t j = i >= back ? i - back : 0;
    std::swap(b[i], b[j]);
  }
  payload.SetPosition(0);
  return payload;
}

EncipherOptions MakeEncipherOptions(uint32_t seed) {
  EncipherOptions o;
  // A zero seed is taken as 1.
  uint32_t state = seed ? seed : 1;
  auto next = [&] {
    // A linear congruential step; the low 8 bits of each state are dropped from the value
    // returned.
    state = state * 1103515245u + 12345u;
    return state >> 8;
  };
  for (int i = 0; i < 256; ++i) o.table[size_t(i)] = uint8_t(i);
  // A Fisher-Yates shuffle, which yields a permutation for every seed.
  for (int i = 255; i > 0; --i) std::swap(o.table[size_t(i)], o.table[next() % uint32_t(i + 1)]);
  o.filler_a = int32_t(next() % 200);
  o.filler_b = int32_t(next() % 200);
  o.filler_seed = next();
  return o;
}

void WriteEnciphered(CStream& dest, const CStream& payload, const EncipherOptions& o) {
  dest.WriteInteger(o.filler_a);
  dest.WriteInteger(o.filler_b);
  uint32_t filler = o.filler_seed;
  // The reader skips filler words, so only their count matters.
  for (int32_t i = 0; i < o.filler_a; ++i) dest.WriteInteger(int32_t(filler = filler * 69069u + 1u));
  dest.WriteBytes(o.table.data(), 256);
  for (int32_t i = 0; i < o.filler_b; ++i) dest.WriteInteger(int32_t(filler = filler * 69069u + 1u));

  // Undo the reader's two passes in reverse: the swaps from the start, then the
  // substitution from the start, each step using the already enciphered neighbour.
  std::vector<uint8_t> b(payload.Bytes());
  const size_t n = b.size();
  // Forward order undoes the reader's backward swap pass.
  for (size_t i = 0; i < n; ++i) {
    size_t back = o.table[i % 256];
    size_t j = i >= back ? i - back : 0;
    std::swap(b[i], b[j]);
  }
  for (size_t i = 1; i < n; ++i) b[i] = o.table[uint8_t(b[i] + b[i - 1] + i)];
  dest.WriteBlock(b.data(), n);
}

void DecipherRange(CStream& s, int32_t seed, int64_t first, int64_t count) {
  std::array<uint8_t, 256> forward = RangeForwardTable(seed);
  std::array<uint8_t, 256> inverse{};
  // forward[0] is always 0, so inverse[0] stays 0 and only entries 1..255 need filling.
  for (int i = 1; i < 256; ++i) inverse[forward[size_t(i)]] = uint8_t(i);
  SubstituteRange(s, inverse, first, count);
}

void EncipherRange(CStream& s, int32_t seed, int64_t first, int64_t count) {
  SubstituteRange(s, RangeForwardTable(seed), first, count);
}

}  // namespace qv
