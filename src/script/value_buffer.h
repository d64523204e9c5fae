#pragma once
// Room for up to N values on the stack, of which only the first `size` are made and
// destroyed: calls pass at most 16 arguments but usually one or two.
#include <cstddef>
#include <new>

#include "script/rvalue.h"

namespace qv {

template <int N>
class ValueBuffer {
 public:
  explicit ValueBuffer(int size) : size_(size) {
    for (int i = 0; i < size_; ++i) new (&storage_[i]) RValue();
  }
  ~ValueBuffer() {
    for (int i = 0; i < size_; ++i) Data()[i].~RValue();
  }
  ValueBuffer(const ValueBuffer&) = delete;
  ValueBuffer& operator=(const ValueBuffer&) = delete;

  RValue* Data() { return std::launder(reinterpret_cast<RValue*>(storage_)); }
  RValue& operator[](int i) { return Data()[i]; }

 private:
  struct alignas(RValue) Slot {
    unsigned char bytes[sizeof(RValue)];
  };
  Slot storage_[N];
  int size_;
};

}  // namespace qv
