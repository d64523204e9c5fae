#pragma once
// A thread of its own that keeps network endpoints serviced whatever the game's steps
// do, so a host answers and connections stay alive while a step runs or a dialog waits.
// The service runs with the pump's lock held; the game takes the same lock for its own
// calls, so the endpoints see one caller at a time.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {

class NetPump {
 public:
  // `service` runs on the pump's thread, lock held, whenever one of the descriptors
  // `handles` names (asked with the lock held, before each wait) has data to read, and
  // at least every `tick_ms`.
  NetPump(std::function<void()> service, std::function<std::vector<int>()> handles, int tick_ms);
  // Stops and joins the thread.
  ~NetPump();
  NetPump(const NetPump&) = delete;
  NetPump& operator=(const NetPump&) = delete;

  std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(mutex_); }
  // With `lock` held on entry and exit: waits until `done()` holds (checked after every
  // service) or `timeout_ms` has passed; the service keeps running meanwhile. Returns done().
  bool WaitUntil(std::unique_lock<std::mutex>& lock, const std::function<bool()>& done, int64_t timeout_ms);

  // Milliseconds of a steady clock.
  static int64_t NowMs();

 private:
  void Run();
  void Wake();

  std::function<void()> service_;
  std::function<std::vector<int>()> handles_;
  int tick_ms_;
  std::mutex mutex_;
  std::condition_variable serviced_;
  bool stop_ = false;
  int wake_fd_ = -1;
  std::thread thread_;
};

}  // namespace qv
