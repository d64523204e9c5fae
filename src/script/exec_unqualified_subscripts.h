#pragma once
// Subscripts each of which is a user variable of self, a built-in one read in place (x,
// y), a temporary (each either named alone or plus or minus a constant) or a real
// constant, and at least one a variable of self (g[i, j + 1] or g[x, y - 1] in an
// instance's code): all read inline, user variables with their sites' hints, without a
// call. Anything else (a name that globalvar took, a hint that misses, a value that is
// no whole number in range) the general way decides, which searches and mends the hints.
#include <cstdint>

#include "script/exec_frame.h"
#include "script/exec_subscripts.h"

namespace qv {

template <bool kTwo>
struct UnqualifiedSubscripts : InlineSubscripts<UnqualifiedSubscripts<kTwo>> {
  // v + offset as the operator computes it (v - c is v + -c exactly).
  [[gnu::always_inline]] static int32_t OneOrNone(ExecFrame& f, const HintedVariables& vars, const ExecNode& n) {
    if (n.near_slot >= 0) return f.LocalSubscriptOrNone(n);
    const ExecNode& v = NearUnqualifiedVariable(n);
    if (n.near_slot == kNearField) {
      const double* field = f.FieldOfSelf(v);
      return field ? ExecFrame::WholeSubscriptOrNone(*field + n.near_offset) : -1;
    }
    if (n.near_slot != kNearUnqualified) return ExecFrame::WholeSubscriptOrNone(n.value.Real());
    const RVariable* found = vars.At(v.id, v.hint);
    if (!found || !found->value.IsReal()) [[unlikely]]
      return -1;
    return ExecFrame::WholeSubscriptOrNone(found->value.Real() + n.near_offset);
  }
  // With self's variables at hand, where the element node's SelfVarsFor gave them.
  [[gnu::always_inline]] static bool FastIn(ExecFrame& f, const HintedVariables& vars, const ExecNode& n,
                                            int32_t& row, int32_t& column) {
    row = kTwo ? OneOrNone(f, vars, *n.b) : 0;
    column = OneOrNone(f, vars, kTwo ? *n.c : *n.b);
    return (row | column) >= 0;
  }
  // A subscript's name that globalvar took is left to the general way.
  [[gnu::always_inline]] static bool Fast(ExecFrame& f, const ExecNode& n, int32_t& row, int32_t& column) {
    const HintedVariables* vars = f.SelfVarsFor(n);
    if (!vars) [[unlikely]]
      return false;
    return FastIn(f, *vars, n, row, column);
  }
};

inline bool OfSelf(const ExecNode& subscript) {
  return subscript.near_slot == kNearUnqualified || subscript.near_slot == kNearField;
}
inline bool IsNearSubscript(const ExecNode& n) {
  return n.near_slot >= 0 || OfSelf(n) || (n.kind == tok::kConstant && n.value.IsReal());
}
// 1 or 2 when every subscript of an element node is such a shape and one is a
// variable of self, else 0.
inline int UnqualifiedSubscriptCount(const ExecNode& n) {
  if (!n.b || !IsNearSubscript(*n.b) || (n.c && !IsNearSubscript(*n.c))) return 0;
  if (!OfSelf(*n.b) && (!n.c || !OfSelf(*n.c))) return 0;
  return n.c ? 2 : 1;
}

// make.template operator()<S>() with S the subscripts' reader that fits an element node.
template <class Make>
auto WithSubscriptsOf(const ExecNode& n, Make make) {
  switch (LocalSubscriptCount(n)) {
    case 1: return make.template operator()<LocalSubscripts<false>>();
    case 2: return make.template operator()<LocalSubscripts<true>>();
    default: break;
  }
  switch (SumSubscriptCount(n)) {
    case 1: return make.template operator()<SumSubscripts<false>>();
    case 2: return make.template operator()<SumSubscripts<true>>();
    default: break;
  }
  switch (UnqualifiedSubscriptCount(n)) {
    case 1: return make.template operator()<UnqualifiedSubscripts<false>>();
    case 2: return make.template operator()<UnqualifiedSubscripts<true>>();
    default: return make.template operator()<AnySubscripts>();
  }
}

}  // namespace qv
