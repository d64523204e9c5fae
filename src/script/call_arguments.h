#pragma once
// The one set of argument readers of built-in functions, named by their rule. Numbers
// come from the real part and text from the string part, whatever the value's kind.
#include <cstdint>
#include <string_view>

#include "base/numbers.h"
#include "script/function_registry.h"
#include "script/rvalue.h"

namespace qv {

inline double RealArg(const CallContext& call, int i) { return call.args[i].Real(); }
inline std::string_view StringArg(const CallContext& call, int i) { return call.args[i].Str(); }
// Rounded half to even and clamped to 32 bits, as instance, object and resource numbers are.
inline int32_t ClampedIntArg(const CallContext& call, int i) { return RoundSaturate(call.args[i].Real()); }
// Rounded half to even; a value beyond 64 bits faults as the arithmetic does.
inline int64_t CheckedInt64Arg(const CallContext& call, int i) { return RoundToInt64(call.args[i].Real()); }
// Rounded half to even; 0 when not finite or beyond 64 bits (colour components).
inline int64_t Int64OrZeroArg(const CallContext& call, int i) {
  int64_t out;
  return TryRoundToInt64(call.args[i].Real(), out) ? out : 0;
}
// True from 0.5 up.
inline bool TruthArg(const CallContext& call, int i) { return call.args[i].Real() >= 0.5; }

}  // namespace qv
