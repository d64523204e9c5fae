#pragma once
// How a specialised handler fetches an operand of a known shape: as a value (through
// the operand's own handler, straight from a temporary's slot, or as a constant) or,
// on the real path, as a double.
#include "script/exec_frame.h"

namespace qv {

// kField (a built-in variable of self read in place) and kElement (an element read
// inline, PlacedElementReal in exec_element_real.h) are given to operators and
// conditions only, kUnqualified (a user variable named without qualification) to
// operators and the compound assignments of fields and globals only; elsewhere they
// are kPure. kWhole (an operator with a whole path) and kWholeConstant (a real constant
// that is a whole number inside 64 bits) are given to operators only.
enum class OperandShape {
  kAny,
  kPure,
  kLocal,
  kRealConstant,
  kArgument,
  kField,
  kUnqualified,
  kElement,
  kWhole,
  kWholeConstant
};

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
  static RealResult Get(ExecFrame& f, const ExecNode& n) { return n.real(f, n); }
};

struct LocalReal {
  static RealResult Get(ExecFrame& f, const ExecNode& n) {
    const RVariable& v = f.Local(n);
    if (v.id == 0 || !v.value.IsReal()) return kUnknownReal;
    return {v.value.Real(), true};
  }
  // The value where it stands, of any kind; nullptr where its own handler must decide.
  static const RValue* Peek(ExecFrame& f, const ExecNode& n) {
    const RVariable& v = f.Local(n);
    return v.id != 0 ? &v.value : nullptr;
  }
};

struct ArgumentReal {
  static RealResult Get(ExecFrame& f, const ExecNode& n) {
    const RValue& v = f.Argument(n.slot);
    if (!v.IsReal()) return kUnknownReal;
    return {v.Real(), true};
  }
  static const RValue* Peek(ExecFrame& f, const ExecNode& n) { return &f.Argument(n.slot); }
};

struct FieldReal {
  static RealResult Get(ExecFrame& f, const ExecNode& n) {
    if (const double* v = f.FieldOfSelf(n)) [[likely]]
      return {*v, true};
    return kUnknownReal;
  }
};

// The search behind UnqualifiedReal, out of line (exec_expressions.cpp).
RealResult RealUnqualifiedSearched(ExecFrame& f, const ExecNode& n);

// Found with the site's hint in place, without a call; Hinted does not search either.
struct UnqualifiedReal {
  static RealResult Get(ExecFrame& f, const ExecNode& n) {
    RealResult r = Hinted(f, n);
    if (r.known) [[likely]]
      return r;
    return RealUnqualifiedSearched(f, n);
  }
  static const RValue* Peek(ExecFrame& f, const ExecNode& n) { return f.HintedUnqualified(n); }
  static RealResult Hinted(ExecFrame& f, const ExecNode& n) {
    const RValue* v = f.HintedUnqualified(n);
    if (v && v->IsReal()) [[likely]]
      return {v->Real(), true};
    return kUnknownReal;
  }
};

struct ConstantReal {
  static RealResult Get(ExecFrame&, const ExecNode& n) { return {n.value.Real(), true}; }
};

}  // namespace qv
