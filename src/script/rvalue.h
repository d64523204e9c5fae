#pragma once
// A script value: a real or a byte string. Reals never touch the heap; a string
// lives in a shared, immutable box, so copying a value is cheap and still behaves
// like a copy (no one can change the text behind another value's back).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace qv {

class RValue {
 public:
  static constexpr int32_t kReal = 0;
  static constexpr int32_t kString = 1;

  RValue() = default;
  explicit RValue(double real) : real_(real) {}
  static RValue String(std::string_view text);
  // The two texts one after the other, made in one allocation.
  static RValue Concat(std::string_view first, std::string_view second);

  RValue(const RValue& other) : real_(other.real_), box_(other.box_) { Retain(); }
  RValue(RValue&& other) noexcept : real_(other.real_), box_(std::exchange(other.box_, nullptr)) {}
  RValue& operator=(const RValue& other) {
    // Taken before Release so that assigning a value to itself keeps it.
    Box* box = other.box_;
    double real = other.real_;
    if (box) ++box->refs;
    Release();
    real_ = real;
    box_ = box;
    return *this;
  }
  RValue& operator=(RValue&& other) noexcept {
    if (this != &other) {
      Release();
      real_ = other.real_;
      box_ = std::exchange(other.box_, nullptr);
    }
    return *this;
  }
  ~RValue() { Release(); }
  // Trades contents without touching the counts.
  friend void swap(RValue& a, RValue& b) noexcept {
    std::swap(a.real_, b.real_);
    std::swap(a.box_, b.box_);
  }

  int32_t Kind() const { return box_ ? kString : kReal; }
  bool IsReal() const { return box_ == nullptr; }
  bool IsString() const { return box_ != nullptr; }
  // The real part; 0 for strings.
  double Real() const { return real_; }
  // The text; empty for reals.
  std::string_view Str() const { return box_ ? std::string_view(Chars(), box_->size) : std::string_view(); }

  // Inline everywhere too: the element and assignment handlers' common last step.
  [[gnu::always_inline]] void SetReal(double real) {
    Release();
    real_ = real;
  }
  void SetString(std::string_view text) { *this = String(text); }

 private:
  struct Box {
    uint32_t refs;
    size_t size;
  };
  const char* Chars() const { return reinterpret_cast<const char*>(box_ + 1); }
  void Retain() {
    if (box_) ++box_->refs;
  }
  // Inline everywhere, whatever a file's inlining budget: most values hold no string.
  [[gnu::always_inline]] void Release() {
    if (box_ && --box_->refs == 0) FreeBox(box_);
    box_ = nullptr;
  }
  static void FreeBox(Box* box);
  // A string of `size` bytes, for the caller to fill in at the returned address.
  static RValue Uninitialised(size_t size, char*& chars);

  double real_ = 0.0;
  Box* box_ = nullptr;
};

// Longest string a script may build; beyond it the operation takes the unexpected-error path.
constexpr size_t kMaxScriptStringLength = 0x7fffffff;

// Thrown where the language's arithmetic would fault: a non-finite result from finite
// operands, or a real that cannot become a 64-bit integer. It ends the game through the
// unexpected-error path, never as undefined behaviour.
class ScriptFault : public std::exception {
 public:
  explicit ScriptFault(const char* what) : what_(what) {}
  const char* what() const noexcept override { return what_; }

 private:
  const char* what_;
};

// A value is true at 0.5 or more; strings are never true here (callers check the kind).
inline bool IsTrue(const RValue& v) { return v.IsReal() && v.Real() >= 0.5; }

// Rounds half to even into a 64-bit integer. Returns false for NaN, infinities and
// values outside the 64-bit range.
bool TryRoundToInt64Slow(double real, int64_t& out);
inline bool TryRoundToInt64(double real, int64_t& out) {
  // Integral values (the common case) need no rounding call.
  if (real > -9.0e18 && real < 9.0e18) {
    int64_t whole = static_cast<int64_t>(real);
    if (static_cast<double>(whole) == real) {
      out = whole;
      return true;
    }
  }
  return TryRoundToInt64Slow(real, out);
}
// The same, throwing ScriptFault when the value cannot be converted.
[[noreturn]] void ThrowNotAnInteger();
inline int64_t RoundToInt64(double real) {
  int64_t out;
  if (!TryRoundToInt64(real, out)) ThrowNotAnInteger();
  return out;
}
// Low 32 bits of the rounded value, for consumers of 32-bit numbers.
inline int32_t RoundToInt32(double real) { return static_cast<int32_t>(static_cast<uint64_t>(RoundToInt64(real))); }

// The text of a value as messages and debug output show it: a string unchanged, an
// integral real without decimals, any other real with two decimals; "ERROR" for reals
// whose integer part does not fit 64 bits.
std::string ValueToText(const RValue& v);

}  // namespace qv
