#pragma once
// Reading arguments and reporting problems in built-in function handlers. Numbers come
// from the real part and strings from the string part, without checking the kind.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "script/function_registry.h"
#include "script/rvalue.h"
#include "script/script_engine.h"

namespace qv {

inline double RealArg(const CallContext& call, int i) { return call.args[i].Real(); }
inline std::string_view StringArg(const CallContext& call, int i) { return call.args[i].Str(); }
// Rounded, halves to even; a value beyond 64 bits faults like the arithmetic does.
inline int64_t IntArg(const CallContext& call, int i) { return RoundToInt64(call.args[i].Real()); }

// Functions without an error message of their own do not catch arithmetic faults:
// an overflowing or undefined result ends the game as the operators' faults do.
inline double FaultUnlessFinite(double result) {
  if (!std::isfinite(result)) throw ScriptFault("arithmetic fault in a built-in function");
  return result;
}

// The report carries the running event and object; the code goes on afterwards.
inline void ReportFunctionError(CallContext& call, std::string_view message) {
  call.engine.ReportError(message, false);
}

}  // namespace qv
