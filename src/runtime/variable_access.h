#pragma once
// Building blocks of the built-in variables: getters and setters over the game or the
// instance an access resolves to, with the int, bool and indexed conventions.
#include "runtime/runtime_call.h"
#include "script/builtin_variables.h"
#include "script/rvalue.h"

namespace qv {

inline Game* GameOf(ScriptEngine& engine) { return engine.Host(); }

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

}  // namespace qv
