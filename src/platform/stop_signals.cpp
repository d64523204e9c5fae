#include "platform/stop_signals.h"

#include <time.h>

#include <atomic>
#include <csignal>
#include <cstdint>

namespace qv {

namespace {

// A signal handler can reach nothing but static atomics; these are the only ones.
std::atomic<bool> stop_pending{false};
std::atomic<int64_t> first_stop_ms{-1};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int64_t>::is_always_lock_free);

// Signals that come together are one request: `timeout` and a terminal both send to the
// whole process group, so the runner and its group may be told twice at once.
constexpr int64_t kSecondStopAfterMs = 1000;

int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);  // safe inside a signal handler
  return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

extern "C" void OnStopSignal(int signal_number) {
  const int64_t now = MonotonicMs();
  int64_t first = -1;
  if (!first_stop_ms.compare_exchange_strong(first, now)) {
    // A later request means the game did not stop: end the process the system's way.
    if (now - first >= kSecondStopAfterMs) {
      std::signal(signal_number, SIG_DFL);
      std::raise(signal_number);
    }
    return;
  }
  stop_pending.store(true);
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  // Interrupted reads and writes (the trace on a pipe) carry on as if nothing came.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool TakeStopSignal() { return stop_pending.exchange(false); }

}  // namespace qv
