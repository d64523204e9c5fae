#pragma once
// Quick ways of built-ins: for a call whose arguments all have a real path, the
// arguments' reals go straight to a plain function, without values, a call context or
// an indirect call, and its real result straight to where it is wanted. Anything the
// quick function cannot decide is left to the built-in's handler.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "script/exec_frame.h"
#include "script/exec_handlers.h"

namespace qv {

// The real result, or false having changed and reported nothing, when the handler must
// run instead (an id that names nothing, a result that is not a real).
using QuickHandler = bool (*)(Game* game, const double* args, double& result);

struct QuickForms {
  int32_t argc;
  EvalHandler eval;
  // Only for a quick way that changes nothing: it may then run where an expression is
  // tried on the real path first and again the general way.
  RealHandler real;
  // The quick way takes arguments of any kind, checking them itself.
  bool any_kinds = false;
};

// The built-in's handler with its arguments evaluated the general way.
const RValue* CallBuiltinGeneral(ExecFrame& f, const ExecNode& n, RValue& scratch);

// The arguments' reals into `args`; false when one has none (a string, a temporary not
// yet set), having changed nothing.
template <int N>
[[gnu::always_inline]] inline bool QuickArguments(ExecFrame& f, const ExecNode& n, double* args) {
#pragma GCC unroll 8
  for (int i = 0; i < N; ++i) {
    const ExecNode& a = *n.list[static_cast<size_t>(i)];
    if (a.eval == EvalLocal) {
      const RVariable& v = f.locals[a.slot];
      if (v.id == 0 || !v.value.IsReal()) return false;
      args[i] = v.value.Real();
    } else if (a.eval == EvalConstant) {
      args[i] = a.value.Real();
    } else {
      RealResult r = a.real(f, a);
      if (!r.known) return false;
      args[i] = r.value;
    }
  }
  return true;
}

// A site where the quick way once could not decide goes the general way from then on,
// evaluating the arguments again, which is harmless as they are pure and nothing has
// happened.
// Flattened: the quick function and what it calls inline go into the handler.
template <int N, QuickHandler Quick>
[[gnu::flatten]] const RValue* QuickEval(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  if (!n.real_path_missed) [[likely]] {
    double args[N];
    double result = 0;
    if (QuickArguments<N>(f, n, args) && Quick(f.engine.Host(), args, result)) [[likely]] {
      scratch.SetReal(result);
      return &scratch;
    }
    n.real_path_missed = true;
  }
  return CallBuiltinGeneral(f, n, scratch);
}

template <int N, QuickHandler Quick>
[[gnu::flatten]] RealResult QuickReal(ExecFrame& f, const ExecNode& n) {
  if (n.real_path_missed) return kUnknownReal;
  double args[N];
  double result = 0;
  if (QuickArguments<N>(f, n, args) && Quick(f.engine.Host(), args, result)) [[likely]]
    return {result, true};
  n.real_path_missed = true;
  return kUnknownReal;
}

// Quick ways of N arguments that only read, and that change things (add, set, take out).
template <int N, QuickHandler Quick>
inline constexpr QuickForms kQuickRead{N, QuickEval<N, Quick>, QuickReal<N, Quick>};
template <int N, QuickHandler Quick>
inline constexpr QuickForms kQuickChange{N, QuickEval<N, Quick>, nullptr};

// A function of N reals that always decides (it may still fault): its handler, and its
// quick way.
template <int N, auto F>
void RealsHandler(CallContext& call) {
  call.result.SetReal([&]<size_t... I>(std::index_sequence<I...>) {
    return F(call.args[I].Real()...);
  }(std::make_index_sequence<N>{}));
}
template <int N, auto F>
bool AlwaysDecides(Game*, const double* args, double& result) {
  result = [&]<size_t... I>(std::index_sequence<I...>) { return F(args[I]...); }(std::make_index_sequence<N>{});
  return true;
}
template <int N, auto F>
inline constexpr QuickForms kQuickReals = kQuickRead<N, AlwaysDecides<N, F>>;

}  // namespace qv
