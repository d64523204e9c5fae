/*
 * Runs one background thread that loops: it gathers the descriptors to watch under the lock, waits
 * in poll for up to one tick on those plus an eventfd, then runs the service under the lock and
 * wakes every WaitUntil caller. The eventfd lets the destructor cut a wait short. If eventfd
 * cannot be made, wake_fd_ stays -1 and stopping waits for the tick to run out.
 */
#include "platform/net_pump.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace qv {

NetPump::NetPump(std::function<void()> service, std::function<std::vector<int>()> handles, int tick_ms)
    : service_(std::move(service)),
      handles_(std::move(handles)),
      tick_ms_(std::max(tick_ms, 1)), wake_fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  // The thread starts in the body, after every member is set, because Run reads them at once.
  thread_ = std::thread([this] { Run(); });
}

NetPump::~NetPump() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  // Without the wake, the thread could sit in poll for a whole tick before it sees stop_.
  Wake();
  thread_.join();
  if (wake_fd_ >= 0) close(wake_fd_);
}

void NetPump::Wake() {
  if (wake_fd_ < 0) return;
  uint64_t one = 1;
  // Adds one to the eventfd counter, which makes it readable. A failed write only means the thread
  // wakes at the next tick instead.
  [[maybe_unused]] ssize_t written = write(wake_fd_, &one, sizeof one);
}

int64_t NetPump::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool NetPump::WaitUntil(std::unique_lock<std::mutex>& lock, const std::function<bool()>& done, int64_t timeout_ms) {
  const int64_t deadline = NowMs() + timeout_ms;
  while (!done()) {
    const int64_t left = deadline - NowMs();
    if (left <= 0) return false;
    // Each wait is capped at one tick, so done() is checked at least once a tick. For example, a
    // timeout of 50 with a tick of 20 waits 20, 20, then 10.
    serviced_.wait_for(lock, std::chrono::milliseconds(std::min<int64_t>(left, tick_ms_)));
  }
  return true;
}

void NetPump::Run() {
  std::vector<pollfd> fds;
  for (;;) {
    fds.clear();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) return;
      for (int handle : handles_()) fds.push_back({handle, POLLIN, 0});
    }
    // The eventfd goes last, so fds.back() is always it.
    if (wake_fd_ >= 0) fds.push_back({wake_fd_, POLLIN, 0});
    if (poll(fds.data(), fds.size(), tick_ms_) > 0 && wake_fd_ >= 0 && (fds.back().revents & POLLIN)) {
      uint64_t count;
      // Draining the counter lets the next poll block again.
      [[maybe_unused]] ssize_t got = read(wake_fd_, &count, sizeof count);
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) return;
      service_();
    }
    // The notify comes after the lock is released, so woken waiters can take it at once.
    serviced_.notify_all();
  }
}

}  // namespace qv
