#pragma once
// A ring of fixed capacity between one producer thread and one consumer thread, without
// locks or allocation after construction.
#include <atomic>
#include <cstddef>
#include <vector>

namespace qv {

template <class T>
class SpscQueue {
 public:
  // Holds capacity - 1 items.
  explicit SpscQueue(size_t capacity) : items_(capacity < 2 ? 2 : capacity) {}

  // Producer: false when full.
  bool Push(const T& item) {
    const size_t head = head_.load(std::memory_order_relaxed);
    const size_t next = head + 1 == items_.size() ? 0 : head + 1;
    if (next == tail_.load(std::memory_order_acquire)) return false;
    items_[head] = item;
    head_.store(next, std::memory_order_release);
    return true;
  }

  // Consumer: false when empty.
  bool Pop(T& item) {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail == head_.load(std::memory_order_acquire)) return false;
    item = items_[tail];
    tail_.store(tail + 1 == items_.size() ? 0 : tail + 1, std::memory_order_release);
    return true;
  }

 private:
  std::vector<T> items_;
  alignas(64) std::atomic<size_t> head_{0};
  alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace qv
