#pragma once
// Stacks, queues and lists: values in arrays, as scripts see them.
#include <cstdint>
#include <vector>

#include "functions/ds_value.h"
#include "functions/ds_value_array.h"

namespace qv {

struct DsStack {
  ValueArray items;  // the top is the last
};

// The queue's whole storage shows in its text form: the slots before the head and from
// the end on keep what they last held, and the capacity grows by 16 only when full.
class DsQueue {
 public:
  int32_t Head() const { return head_; }
  int32_t End() const { return end_; }
  int32_t Size() const { return end_ - head_; }
  const ValueArray& Storage() const { return storage_; }
  const RValue* Front() const { return Size() > 0 ? &storage_[static_cast<size_t>(head_)] : nullptr; }
  const RValue* Back() const { return Size() > 0 ? &storage_[static_cast<size_t>(end_ - 1)] : nullptr; }

  void Enqueue(const RValue& value);
  // The front's value (the real 0 when empty); then moves the rest down when the head
  // has gone past half.
  RValue Dequeue();
  void Clear();
  // Trusts its caller: 0 <= head <= end <= storage size.
  void Assign(int32_t end, int32_t head, std::vector<RValue> storage);

 private:
  int32_t end_ = 0;
  int32_t head_ = 0;
  ValueArray storage_;  // its size is the capacity
};

struct DsList {
  ValueArray items;
};

// 8 × count as a 32-bit product, the number of swaps of a shuffle.
int32_t ShuffleRounds(int32_t count);

}  // namespace qv
