#pragma once
// A handler's real stored where values may hold strings. Most of them hold none, and
// then it is a plain store with no call on the handler's path: a call there, even one
// seldom made, makes small handlers save and restore registers on every run.
#include "script/exec_node.h"
#include "script/rvalue.h"

namespace qv {

[[gnu::noinline]] inline int ReleaseAndSetReal(RValue& result, double out) {
  result.SetReal(out);
  return kExecOk;
}

[[gnu::noinline]] inline int ReleaseAndSetReal(RValue& target, RValue& result, double out) {
  target.SetReal(out);
  result.SetReal(out);
  return kExecOk;
}

// The statement's real into its result slot, as a handler's last step.
[[gnu::always_inline]] inline int ResultIsReal(RValue& result, double out) {
  if (result.IsReal()) [[likely]] {
    result.SetReal(out);
    return kExecOk;
  }
  return ReleaseAndSetReal(result, out);
}

// The same real into a variable or cell and into the result slot.
[[gnu::always_inline]] inline int StoreAndResultReal(RValue& target, RValue& result, double out) {
  if (target.IsReal() & result.IsReal()) [[likely]] {
    target.SetReal(out);
    result.SetReal(out);
    return kExecOk;
  }
  return ReleaseAndSetReal(target, result, out);
}

}  // namespace qv
