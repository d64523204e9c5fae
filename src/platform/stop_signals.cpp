#include "platform/stop_signals.h"

#include <atomic>
#include <csignal>

namespace qv {

namespace {

// A signal handler can reach nothing but static atomics; these are the only ones.
std::atomic<bool> stop_pending{false};
std::atomic<int> stops_caught{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

extern "C" void OnStopSignal(int signal_number) {
  if (stops_caught.fetch_add(1) > 0) {
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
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
