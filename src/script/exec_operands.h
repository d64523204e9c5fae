#pragma once
// How a specialised handler fetches an operand of a known shape: as a value (through
// the operand's own handler, straight from a temporary's slot, or as a constant) or,
// on the real path, as a double.
#include "script/exec_frame.h"

namespace qv {

enum class OperandShape { kAny, kPure, kLocal, kRealConstant };

// ---- values ----

struct AnyOperand {
  static constexpr bool kAlwaysReal = false;
  static const RValue* Fetch(ExecFrame& f, const ExecNode& n, RValue& scratch) { return n.eval(f, n, scratch); }
};

struct LocalOperand {
  static constexpr bool kAlwaysReal = false;
  static const RValue* Fetch(ExecFrame& f, const ExecNode& n, RValue&) { return f.ReadLocal(n); }
};

struct RealConstantOperand {
  static constexpr bool kAlwaysReal = true;
  static const RValue* Fetch(ExecFrame&, const ExecNode& n, RValue&) { return &n.value; }
};

// ---- reals ----

struct PureReal {
  static bool Get(ExecFrame& f, const ExecNode& n, double& out) { return n.real(f, n, out); }
};

struct LocalReal {
  static bool Get(ExecFrame& f, const ExecNode& n, double& out) {
    const RVariable& v = f.Local(n);
    if (v.id == 0 || !v.value.IsReal()) return false;
    out = v.value.Real();
    return true;
  }
};

struct ConstantReal {
  static bool Get(ExecFrame&, const ExecNode& n, double& out) {
    out = n.value.Real();
    return true;
  }
};

}  // namespace qv
