#pragma once
// Where the element handlers find a variable whose instance is known before running:
// a temporary, an unqualified user variable, global.NAME or self.NAME. Each answers
// Find (the element, or nullptr when the variable or element does not exist), Reach
// (the element, made and the array grown when absent) and FindQuickly (Find without a
// call, or false where Find must decide) and ReachQuickly (Reach without a call where
// the element exists, else nullptr), all forced inline like the subscripts; Variable is
// the variable itself where it is found without a call, else nullptr.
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
  [[gnu::always_inline]] static bool FindQuickly(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column,
                                                 const RValue*& out) {
    out = Find(f, n, row, column);
    return true;
  }
  static RValue& Reach(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column) {
    RVariable& v = f.Local(n);
    v.id = n.id;
    return CVariableList::GrowAt(v, row, column);
  }
  [[gnu::always_inline]] static RValue* ReachQuickly(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column) {
    return const_cast<RValue*>(Find(f, n, row, column));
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
  // Unless globalvar took the name, only self's list is asked.
  [[gnu::always_inline]] static bool FindQuickly(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column,
                                                 const RValue*& out) {
    const CVariableList* list = f.SelfListFor(n);
    return list && list->FindAtHinted(n.id, row, column, n.hint, out);
  }
  static RValue& Reach(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column) {
    return f.UnqualifiedElement(n, row, column);
  }
  [[gnu::always_inline]] static RValue* ReachQuickly(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column) {
    CVariableList* list = f.SelfListFor(n);
    return list ? list->ReachedAtHint(n.id, row, column, n.hint) : nullptr;
  }
  [[gnu::always_inline]] static RVariable* Variable(ExecFrame& f, const ExecNode& n) {
    CVariableList* list = f.SelfListFor(n);
    return list ? list->VariableAtHint(n.id, n.hint) : nullptr;
  }
};

struct GlobalCells {
  static constexpr bool kReadInPlace = false;
  [[gnu::always_inline]] static const RValue* Find(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column) {
    return f.Globals().List().FindAt(n.id, row, column, n.hint);
  }
  [[gnu::always_inline]] static bool FindQuickly(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column,
                                                 const RValue*& out) {
    return f.Globals().List().FindAtHinted(n.id, row, column, n.hint, out);
  }
  static RValue& Reach(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column) {
    return f.Globals().List().ElementAt(n.id, row, column, n.hint);
  }
  [[gnu::always_inline]] static RValue* ReachQuickly(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column) {
    return f.Globals().List().ReachedAtHint(n.id, row, column, n.hint);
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
  [[gnu::always_inline]] static bool FindQuickly(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column,
                                                 const RValue*& out) {
    return f.self_locals && f.self_locals->FindAtHinted(n.id, row, column, n.hint, out);
  }
  static RValue& Reach(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column) {
    return f.SelfLocals().ElementAt(n.id, row, column, n.hint);
  }
  [[gnu::always_inline]] static RValue* ReachQuickly(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column) {
    return f.self_locals ? f.self_locals->ReachedAtHint(n.id, row, column, n.hint) : nullptr;
  }
  [[gnu::always_inline]] static RVariable* Variable(ExecFrame& f, const ExecNode& n) {
    return f.self_locals ? f.self_locals->VariableAtHint(n.id, n.hint) : nullptr;
  }
};

}  // namespace qv
