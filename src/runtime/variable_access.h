#pragma once
// Building blocks of the built-in variables: getters and setters over the game or the
// instance an access resolves to, with the int, bool and indexed conventions.
#include <string>
#include <type_traits>

#include "runtime/runtime_call.h"
#include "script/builtin_variables.h"
#include "script/rvalue.h"

namespace qv {

// Assigning an int rounds; a value beyond the integer range wraps to its low 32 bits
// when it fits 64 bits and saturates otherwise.
inline int32_t IntOf(const RValue& v) {
  int64_t out;
  if (TryRoundToInt64(v.Real(), out)) return int32_t(uint32_t(uint64_t(out)));
  return RoundSaturate(v.Real());
}
inline bool BoolOf(const RValue& v) { return IntOf(v) > 0; }  // rounded, so 0.5 is false

// Index of an "[i]" variable: outside 0..count-1 selects element 0.
inline size_t IndexIn(int32_t index, size_t count) {
  return index >= 0 && size_t(index) < count ? size_t(index) : 0;
}

// A field as scripts read it: numbers and flags as reals, text as a string.
template <class T>
RValue ValueOf(const T& field) {
  if constexpr (std::is_same_v<T, std::string>) return RValue::String(field);
  else return RValue(double(field));
}

// Assigning to a field: flags and integers round, reals and text are stored as given.
template <class T>
void Store(T& field, const RValue& value) {
  if constexpr (std::is_same_v<T, bool>) field = BoolOf(value);
  else if constexpr (std::is_same_v<T, int32_t>) field = IntOf(value);
  else if constexpr (std::is_same_v<T, std::string>) field = std::string(value.Str());
  else field = value.Real();
}

// A field as a real where ValueOf makes it one.
template <class T>
concept RealValued = std::is_arithmetic_v<T>;

// An accessor's GetReal where it has one (a field read as a real), else nullptr.
template <class F>
constexpr RealVariableGetter RealGetterOf() {
  if constexpr (requires(const VariableContext& context, ScriptInstance& inst, double& out) {
                  F::GetReal(context, inst, 0, out);
                }) {
    return F::GetReal;
  } else {
    return nullptr;
  }
}

// Table rows for an accessor type with static Get and Set (and GetReal).
template <class F>
constexpr BuiltinVariableSpec Var(const char* name) {
  return {name, F::Get, F::Set, RealGetterOf<F>()};
}
template <class F>
constexpr BuiltinVariableSpec ReadOnly(const char* name) {
  return {name, F::Get, nullptr, RealGetterOf<F>()};
}
// The same with a setter of its own.
template <class F>
constexpr BuiltinVariableSpec WithSetter(const char* name, VariableSetter set) {
  return {name, F::Get, set, RealGetterOf<F>()};
}

}  // namespace qv
