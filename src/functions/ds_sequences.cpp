/*
 * Queue storage upkeep and the shuffle swap count.
 */
#include "functions/ds_sequences.h"

#include <algorithm>
#include <utility>

namespace qv {

void DsQueue::Enqueue(const RValue& value) {
  // For example, a full storage of 16 grows to 32.
  if (static_cast<size_t>(end_) >= storage_.size()) storage_.resize(static_cast<size_t>(end_) + 16);
  storage_[static_cast<size_t>(end_)] = value;
  ++end_;
}

RValue DsQueue::Dequeue() {
  RValue front;
  if (end_ != head_) front = storage_[static_cast<size_t>(head_++)];
  // For example, head 17 and end 30 move 13 values down, leaving end at 13.
  if (head_ > 16 && head_ > end_ / 2) {
    // Copied, not moved: the slots left behind keep their values.
    std::copy(storage_.begin() + head_, storage_.begin() + end_, storage_.begin());
    end_ -= head_;
    head_ = 0;
  }
  return front;
}

void DsQueue::Clear() {
  end_ = head_ = 0;
  storage_.release();
}

void DsQueue::Assign(int32_t end, int32_t head, std::vector<RValue> storage) {
  end_ = end;
  head_ = head;
  storage_ = ValueArray(std::move(storage));
}

// Multiplied as unsigned, so a large count wraps instead of overflowing.
int32_t ShuffleRounds(int32_t count) { return static_cast<int32_t>(static_cast<uint32_t>(count) * 8u); }

}  // namespace qv
