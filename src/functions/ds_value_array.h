#pragma once
// A growable array of values for the sequences. It grows with realloc: a value is a real
// and a pointer to a shared box, so moving its bytes moves it, and a large array grows by
// remapping its pages instead of copying them into new ones.
#include <cstddef>
#include <vector>

#include "script/rvalue.h"

namespace qv {

class ValueArray {
 public:
  ValueArray() = default;
  explicit ValueArray(std::vector<RValue> values);
  ValueArray(const ValueArray& other);
  ValueArray(ValueArray&& other) noexcept;
  ValueArray& operator=(ValueArray other) noexcept;
  ~ValueArray();
  friend void swap(ValueArray& a, ValueArray& b) noexcept;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  RValue* begin() { return data_; }
  RValue* end() { return data_ + size_; }
  const RValue* begin() const { return data_; }
  const RValue* end() const { return data_ + size_; }
  RValue& operator[](size_t i) { return data_[i]; }
  const RValue& operator[](size_t i) const { return data_[i]; }
  RValue& back() { return data_[size_ - 1]; }
  const RValue& back() const { return data_[size_ - 1]; }

  void push_back(const RValue& value);
  void pop_back();
  void insert(size_t pos, const RValue& value);
  void erase(size_t pos);
  // New values are the real 0.
  void resize(size_t size);
  // Empty, and the memory given back.
  void release();

 private:
  void Reserve(size_t capacity);

  RValue* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace qv
