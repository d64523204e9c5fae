#pragma once
// A ring of fixed capacity between one producer thread and one consumer thread, without
// locks or allocation after construction.
#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

namespace qv {

template <class T>
class SpscQueue {
  static_assert(std::is_trivially_copyable_v<T>, "items are copied as bytes");

 public:
  // Holds capacity - 1 items.
  explicit SpscQueue(size_t capacity) : capacity_(capacity < 2 ? 2 : capacity), slots_(new Slot[capacity_]) {}

  // Producer: false when full.
  bool Push(const T& item) {
    const size_t head = head_.load(std::memory_order_relaxed);
    const size_t next = head + 1 == capacity_ ? 0 : head + 1;
    if (next == tail_.load(std::memory_order_acquire)) return false;
    std::memcpy(slots_[head].bytes, &item, sizeof(T));
    head_.store(next, std::memory_order_release);
    return true;
  }

  // Consumer: false when empty.
  bool Pop(T& item) {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail == head_.load(std::memory_order_acquire)) return false;
    std::memcpy(&item, slots_[tail].bytes, sizeof(T));
    tail_.store(tail + 1 == capacity_ ? 0 : tail + 1, std::memory_order_release);
    return true;
  }

 private:
  // Left unwritten until an item is pushed: a large ring that sees little use costs no
  // memory (nor start-up time) beyond the slots it has held.
  struct alignas(T) Slot {
    unsigned char bytes[sizeof(T)];
  };

  size_t capacity_;
  std::unique_ptr<Slot[]> slots_;
  alignas(64) std::atomic<size_t> head_{0};
  alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace qv
