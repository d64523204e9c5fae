#pragma once
// The values of a call's arguments, on the caller's stack: exactly N of them, or with
// N = kAnyArgumentValues as many as the call has (up to 16), of which only those are made.
#include <array>
#include <cstdint>
#include <new>
#include <utility>

#include "script/exec_frame.h"
#include "script/exec_handlers.h"
#include "script/function_registry.h"
#include "script/value_buffer.h"

namespace qv {

constexpr int kAnyArgumentValues = -1;

// One argument into its fresh slot. An argument or a temporary passed along is copied
// from where it stands, whatever its kind; any other pure expression takes the real
// path, unless it gave something else last time, when the general way goes first.
[[gnu::always_inline]] inline bool EvaluateArgument(ExecFrame& f, const ExecNode& a, RValue& dest) {
  if (a.eval == EvalArgument) {
    dest = f.Argument(a.slot);
    return true;
  }
  if (a.eval == EvalLocal) {
    const RVariable& v = f.locals[a.slot];
    if (v.id != 0) [[likely]] {
      dest = v.value;
      return true;
    }
  }
  if (a.real && !a.real_path_missed) [[likely]] {
    RealResult r = a.real(f, a);
    if (r.known) [[likely]] {
      dest.SetReal(r.value);
      return true;
    }
  }
  if (!f.EvalInto(a, dest)) return false;
  if (a.real) a.real_path_missed = !dest.IsReal();
  return true;
}

template <int N>
class ArgumentValues {
 public:
  explicit ArgumentValues(const ExecNode& n) : count_(static_cast<int32_t>(n.list.size())), values_(count_) {}
  // Evaluates them left to right; false after an error.
  bool Evaluate(ExecFrame& f, const ExecNode& n) {
    for (int32_t i = 0; i < count_; ++i) {
      if (!EvaluateArgument(f, *n.list[static_cast<size_t>(i)], values_[i])) return false;
    }
    return true;
  }
  int32_t Count() const { return count_; }
  RValue* Data() { return values_.Data(); }

 private:
  int32_t count_;
  ValueBuffer<kMaxCallArguments> values_;
};

template <int N>
  requires(N >= 0)
class ArgumentValues<N> {
 public:
  explicit ArgumentValues(const ExecNode&) {}
  // Each value is made where it goes, without a 0 first; a slot is made only once its
  // value is whole. After a failure or a fault the rest are made 0, so that all N are
  // always destroyed.
  ~ArgumentValues() {
    for (int32_t i = 0; i < N; ++i) Data()[i].~RValue();
  }
  ArgumentValues(const ArgumentValues&) = delete;
  ArgumentValues& operator=(const ArgumentValues&) = delete;
  bool Evaluate(ExecFrame& f, const ExecNode& n) {
    int32_t i = 0;
    try {
      // Unrolled: each argument's node and slot are then fixed offsets.
#pragma GCC unroll 16
      for (; i < N; ++i) {
        if (!MakeArgument(*n.list[static_cast<size_t>(i)], f, Data() + i)) [[unlikely]] {
          MakeZeros(i);
          return false;
        }
      }
    } catch (...) {
      MakeZeros(i);
      throw;
    }
    return true;
  }
  static constexpr int32_t Count() { return N; }
  RValue* Data() { return std::launder(reinterpret_cast<RValue*>(storage_)); }

 private:
  // As EvaluateArgument, constructing the value at `raw`.
  [[gnu::always_inline]] bool MakeArgument(const ExecNode& a, ExecFrame& f, RValue* raw) {
    if (a.eval == EvalArgument) {
      new (raw) RValue(f.Argument(a.slot));
      return true;
    }
    if (a.eval == EvalLocal) {
      const RVariable& v = f.locals[a.slot];
      if (v.id != 0) [[likely]] {
        new (raw) RValue(v.value);
        return true;
      }
    }
    if (a.real && !a.real_path_missed) [[likely]] {
      RealResult r = a.real(f, a);
      if (r.known) [[likely]] {
        new (raw) RValue(r.value);
        return true;
      }
    }
    RValue made;
    if (!f.EvalInto(a, made)) return false;
    if (a.real) a.real_path_missed = !made.IsReal();
    new (raw) RValue(std::move(made));
    return true;
  }
  [[gnu::cold, gnu::noinline]] void MakeZeros(int32_t from) {
    for (int32_t i = from; i < N; ++i) new (Data() + i) RValue();
  }

  struct alignas(RValue) Slot {
    unsigned char bytes[sizeof(RValue)];
  };
  Slot storage_[N > 0 ? N : 1];
};

}  // namespace qv
