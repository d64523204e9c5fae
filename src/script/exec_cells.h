#pragma once
// Where the element handlers find a variable whose instance is known before running:
// a temporary, an unqualified user variable, global.NAME or self.NAME. Each answers
// Find (the element, or nullptr when the variable or element does not exist) and Reach
// (the element, made and the array grown when absent); Variable is the variable itself
// where it is found without a call (unless globalvar took an unqualified name), else
// nullptr, forced inline like the subscripts.
#include <cstdint>

#include "script/exec_frame.h"

namespace qv {

struct LocalCells {
  // A temporary stays where it is while an expression runs, so its element is read in place.
  static constexpr bool kReadInPlace = true;
  [[gnu::always_inline]] static const RValue* Find(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column) {
    const RVariable& v = f.Local(n);
    return v.id != 0 ? CVariableList::ElementAt(v, row, column) : nullptr;
  }
  static RValue& Reach(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column) {
    RVariable& v = f.Local(n);
    v.id = n.id;
    return CVariableList::GrowAt(v, row, column);
  }
  [[gnu::always_inline]] static RVariable* Variable(ExecFrame& f, const ExecNode& n) {
    RVariable& v = f.Local(n);
    return v.id != 0 ? &v : nullptr;
  }
};

struct UnqualifiedCells {
  static constexpr bool kReadInPlace = false;
  [[gnu::always_inline]] static const RValue* Find(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column) {
    return f.FindUnqualified(n, row, column);
  }
  static RValue& Reach(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column) {
    return f.UnqualifiedElement(n, row, column);
  }
  // A name that globalvar took is the global's, found by the same hint.
  [[gnu::always_inline]] static RVariable* Variable(ExecFrame& f, const ExecNode& n) {
    if (const HintedVariables* vars = f.SelfVarsFor(n)) [[likely]]
      return vars->At(n.id, n.hint);
    GlobalVariables& globals = f.Globals();
    return globals.IsDeclared(n.id) ? globals.List().VariableAtHint(n.id, n.hint) : nullptr;
  }
};

struct GlobalCells {
  static constexpr bool kReadInPlace = false;
  [[gnu::always_inline]] static const RValue* Find(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column) {
    return f.Globals().List().FindAt(n.id, row, column, n.hint);
  }
  static RValue& Reach(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column) {
    return f.Globals().List().ElementAt(n.id, row, column, n.hint);
  }
  [[gnu::always_inline]] static RVariable* Variable(ExecFrame& f, const ExecNode& n) {
    return f.Globals().List().VariableAtHint(n.id, n.hint);
  }
};

// User variables only: built-in ones go through their getters and setters.
struct SelfCells {
  static constexpr bool kReadInPlace = false;
  [[gnu::always_inline]] static const RValue* Find(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column) {
    return f.SelfLocals().FindAt(n.id, row, column, n.hint);
  }
  static RValue& Reach(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column) {
    return f.SelfLocals().ElementAt(n.id, row, column, n.hint);
  }
  [[gnu::always_inline]] static RVariable* Variable(ExecFrame& f, const ExecNode& n) {
    return f.self_locals ? f.self_locals->VariableAtHint(n.id, n.hint) : nullptr;
  }
};

}  // namespace qv
