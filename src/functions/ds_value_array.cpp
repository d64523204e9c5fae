/*
 * Implements ValueArray as one raw block grown with realloc, where each RValue is placed with
 * placement new and destroyed by hand. Copying constructs every value again; moving takes the
 * block and leaves the source empty. Assignment takes its argument by value and swaps, so it
 * serves for both copy and move. insert and erase shift the tail with memmove instead of moving
 * the values one at a time.
 */
#include "functions/ds_value_array.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace qv {

static_assert(sizeof(RValue) == sizeof(double) + sizeof(void*), "a value is a real and a box pointer");

ValueArray::ValueArray(std::vector<RValue> values) {
  Reserve(values.size());
  // Reserve runs first, so the block is never moved during the loop.
  for (RValue& v : values) new (data_ + size_++) RValue(std::move(v));
}

ValueArray::ValueArray(const ValueArray& other) {
  Reserve(other.size_);
  for (const RValue& v : other) new (data_ + size_++) RValue(v);
}

ValueArray::ValueArray(ValueArray&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

ValueArray& ValueArray::operator=(ValueArray other) noexcept {
  swap(*this, other);
  return *this;
}

ValueArray::~ValueArray() { release(); }

void swap(ValueArray& a, ValueArray& b) noexcept {
  std::swap(a.data_, b.data_);
  std::swap(a.size_, b.size_);
  std::swap(a.capacity_, b.capacity_);
}

void ValueArray::Reserve(size_t capacity) {
  if (capacity <= capacity_) return;
  // Refuses any capacity whose byte count would overflow size_t.
  if (capacity > SIZE_MAX / sizeof(RValue)) throw std::bad_alloc();
  // realloc of a null pointer allocates; when it fails, the old block and data_ are left
  // unchanged.
  void* grown = std::realloc(static_cast<void*>(data_), capacity * sizeof(RValue));
  if (!grown) throw std::bad_alloc();
  data_ = static_cast<RValue*>(grown);
  capacity_ = capacity;
}

void ValueArray::push_back(const RValue& value) {
  if (size_ == capacity_) {
    // The copy is taken before Reserve because realloc may move the block a reference into this
    // array points to.
    RValue copy = value;  // the value may live in this array
    // Capacity grows to 16 while it is below 8, and doubles otherwise: 0 becomes 16, 16 becomes
    // 32.
    Reserve(capacity_ < 8 ? 16 : capacity_ * 2);
    new (data_ + size_++) RValue(std::move(copy));
    return;
  }
  new (data_ + size_++) RValue(value);
}

void ValueArray::pop_back() { data_[--size_].~RValue(); }

void ValueArray::insert(size_t pos, const RValue& value) {
  RValue copy = value;
  if (size_ == capacity_) Reserve(capacity_ < 8 ? 16 : capacity_ * 2);
  // The tail is shifted one slot up after the block has grown; pos must not exceed size_.
  std::memmove(static_cast<void*>(data_ + pos + 1), static_cast<const void*>(data_ + pos), (size_ - pos) * sizeof(RValue));
  new (data_ + pos) RValue(std::move(copy));
  ++size_;
}

void ValueArray::erase(size_t pos) {
  // The erased value is destroyed first, and then the tail's bytes are moved over its slot.
  data_[pos].~RValue();
  std::memmove(static_cast<void*>(data_ + pos), static_cast<const void*>(data_ + pos + 1),
               (size_ - pos - 1) * sizeof(RValue));
  --size_;
}

void ValueArray::resize(size_t size) {
  while (size_ > size) pop_back();
  // Growing at least doubles the capacity, so repeated small resizes stay cheap.
  if (size > capacity_) Reserve(std::max(size, capacity_ * 2));
  while (size_ < size) new (data_ + size_++) RValue();
}

void ValueArray::release() {
  while (size_ > 0) pop_back();
  std::free(static_cast<void*>(data_));
  data_ = nullptr;
  capacity_ = 0;
}

}  // namespace qv
