#pragma once
// Subscripts that are pure and include a user variable of self named alone or plus or
// minus a constant (g[i, j + 1] in an instance's code): those variables are read with
// their site's hint inline, the other subscripts through their real handlers. Its own
// shape, so that the temporaries' path asks nothing more.
#include <cstdint>

#include "script/exec_frame.h"
#include "script/exec_handlers.h"
#include "script/exec_operands.h"
#include "script/exec_subscripts.h"

namespace qv {

template <bool kTwo>
struct UnqualifiedSubscripts : InlineSubscripts<UnqualifiedSubscripts<kTwo>> {
  // list: self's variables, found once for both subscripts, or nullptr for the search;
  // each variable still goes to the search where globalvar took its name.
  [[gnu::always_inline]] static int32_t WholeOrNone(ExecFrame& f, const CVariableList* list, const ExecNode& n) {
    if (n.real == RealUnqualified) return NearOrNone(f, list, n, 0);
    if (n.near_slot == kNearUnqualified) return NearOrNone(f, list, *n.a, n.near_offset);
    const RealResult r = n.real(f, n);
    return r.known ? ExecFrame::WholeSubscriptOrNone(r.value) : -1;
  }
  // v + offset as the operator computes it (v - c is v + -c exactly); what is not finite
  // is no subscript either way.
  [[gnu::always_inline]] static int32_t NearOrNone(ExecFrame& f, const CVariableList* list, const ExecNode& v,
                                                   double offset) {
    const RValue* found = list && !f.Globals().IsDeclared(v.id) ? list->AtHint(v.id, v.hint) : nullptr;
    const RealResult r = found && found->IsReal() ? RealResult{found->Real(), true} : RealUnqualifiedSearched(f, v);
    return r.known ? ExecFrame::WholeSubscriptOrNone(r.value + offset) : -1;
  }
  [[gnu::always_inline]] static bool Fast(ExecFrame& f, const ExecNode& n, int32_t& row, int32_t& column) {
    const CVariableList* list = f.self_locals;
    row = kTwo ? WholeOrNone(f, list, *n.b) : 0;
    column = WholeOrNone(f, list, kTwo ? *n.c : *n.b);
    return (row | column) >= 0;
  }
};

inline bool IsRealSubscript(const ExecNode& n) {
  return n.real && (n.eval != EvalConstant || n.value.IsReal());
}
inline bool IsUnqualifiedSubscript(const ExecNode& n) {
  return n.real == RealUnqualified || n.near_slot == kNearUnqualified;
}
// 1 or 2 when every subscript of an element node is pure and one is such a variable,
// else 0.
inline int UnqualifiedSubscriptCount(const ExecNode& n) {
  if (!n.b || !IsRealSubscript(*n.b) || (n.c && !IsRealSubscript(*n.c))) return 0;
  if (!IsUnqualifiedSubscript(*n.b) && (!n.c || !IsUnqualifiedSubscript(*n.c))) return 0;
  return n.c ? 2 : 1;
}

}  // namespace qv
