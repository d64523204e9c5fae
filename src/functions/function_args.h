#pragma once
// Faults and reports of built-in function handlers; arguments are read through
// script/call_arguments.h.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "script/call_arguments.h"
#include "script/function_registry.h"
#include "script/rvalue.h"
#include "script/script_engine.h"

namespace qv {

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

// A string result; the empty one and those of one byte are shared rather than made.
inline void SetStringResult(CallContext& call, std::string_view text) {
  if (text.size() <= ShortTexts::kLongest) {
    call.result = call.engine.ShortText(text);
  } else {
    call.result.SetString(text);
  }
}

}  // namespace qv
