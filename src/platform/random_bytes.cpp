/*
 * Fills the span from getrandom, looping because one call may return fewer bytes than asked. If
 * the call fails or returns nothing, the remaining bytes come from a linear congruential step
 * seeded from the steady clock and the process id.
 */
#include "platform/random_bytes.h"

#include <sys/random.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace qv {

void FillRandomBytes(std::span<uint8_t> out) {
  size_t filled = 0;
  while (filled < out.size()) {
    ssize_t got = getrandom(out.data() + filled, out.size() - filled, 0);
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  if (filled == out.size()) return;
  // Without the kernel's source: the clock and the process, stirred.
  uint64_t state = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                   (static_cast<uint64_t>(getpid()) << 32);
  for (size_t i = filled; i < out.size(); ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // Each byte is the top byte of the state, whose high bits change more from step to step than
    // its low ones.
    out[i] = static_cast<uint8_t>(state >> 56);
  }
}

}  // namespace qv
