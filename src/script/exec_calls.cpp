// Handlers of calls: built-in functions, scripts and extension functions, each with
// an argument buffer only as large as the call needs.
#include "script/exec_arguments.h"
#include "script/exec_frame.h"
#include "script/exec_handlers.h"
#include "script/exec_quick.h"
#include "script/function_registry.h"

namespace qv {

namespace {

template <int N>
const RValue* CallBuiltin(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  ArgumentValues<N> args(n);
  if (!args.Evaluate(f, n)) return nullptr;
  // A handler's result arrives as the real 0; nothing it can reach holds scratch.
  scratch.SetReal(0);
  CallContext call{f.engine, f.engine.Host(), *f.self, *f.other, args.Count(), args.Data(), scratch};
  f.engine.Functions().At(n.id).handler(call);
  return &scratch;
}

const RValue* CallExtension(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  ArgumentValues<kAnyArgumentValues> args(n);
  if (!args.Evaluate(f, n)) return nullptr;
  CallContext call{f.engine, f.engine.Host(), *f.self, *f.other, args.Count(), args.Data(), scratch};
  if (f.engine.CallExtension(n.id - kFirstExtensionFunctionId, call)) return &scratch;
  if (!f.engine.Errors().HasError()) f.Fail(n.pos, "Extension function failed.");
  return nullptr;
}

// A pure built-in's argument where it stands, when it is an argument slot, a temporary
// that has a value or a constant; nullptr otherwise. Nothing a pure built-in does can
// move it.
[[gnu::always_inline]] inline const RValue* ArgumentInPlace(ExecFrame& f, const ExecNode& a) {
  if (a.eval == EvalArgument) return &f.Argument(a.slot);
  if (a.eval == EvalLocal) {
    const RVariable& v = f.locals[a.slot];
    return v.id != 0 ? &v.value : nullptr;
  }
  return a.eval == EvalConstant ? &a.value : nullptr;
}

// One argument, which the built-in reads where it stands when it can.
const RValue* CallPure1(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  const ExecNode& a = *n.list[0];
  RValue made;
  const RValue* arg = ArgumentInPlace(f, a);
  if (!arg || arg == &scratch) [[unlikely]] {
    if (!EvaluateArgument(f, a, made)) return nullptr;
    arg = &made;
  }
  scratch.SetReal(0);
  CallContext call{f.engine, f.engine.Host(), *f.self, *f.other, 1, arg, scratch};
  f.engine.Functions().At(n.id).handler(call);
  return &scratch;
}

// On the real path: an argument where it stands, or a pure one's real made in `made`;
// nullptr when it is neither.
[[gnu::always_inline]] inline const RValue* PureArgument(ExecFrame& f, const ExecNode& a, RValue& made) {
  if (const RValue* v = ArgumentInPlace(f, a)) return v;
  RealResult r = a.real ? a.real(f, a) : kUnknownReal;
  if (!r.known) return nullptr;
  made.SetReal(r.value);
  return &made;
}

// A site that once gave something other than a real goes the general way from then on.
[[gnu::noinline]] RealResult MissedRealPath(const ExecNode& n) {
  n.real_path_missed = true;
  return kUnknownReal;
}

[[gnu::always_inline]] inline RealResult RealCall(ExecFrame& f, const ExecNode& n, int32_t argc, const RValue* args) {
  RValue result;
  CallContext call{f.engine, f.engine.Host(), *f.self, *f.other, argc, args, result};
  f.engine.Functions().At(n.id).handler(call);
  if (!result.IsReal()) [[unlikely]]
    return MissedRealPath(n);
  return {result.Real(), true};
}

// The real path: arguments that are pure or constants are read without a call where
// they stand; anything else, or a result that is not a real, leaves it to the general
// way. A pure built-in called twice changes nothing.
template <int N>
RealResult RealPure(ExecFrame& f, const ExecNode& n) {
  if (n.real_path_missed) return kUnknownReal;
  if constexpr (N == 1) {
    RValue made;
    const RValue* v = PureArgument(f, *n.list[0], made);
    if (!v) return MissedRealPath(n);
    return RealCall(f, n, 1, v);
  } else {
    const auto count = static_cast<int32_t>(n.list.size());
    ValueBuffer<N >= 1 ? N : kMaxCallArguments> copies(count);
    for (int32_t i = 0; i < count; ++i) {
      const RValue* v = PureArgument(f, *n.list[static_cast<size_t>(i)], copies[i]);
      if (!v) return MissedRealPath(n);
      if (v != &copies[i]) copies[i] = *v;
    }
    return RealCall(f, n, count, copies.Data());
  }
}

EvalHandler BuiltinCallHandler(int32_t argc) {
  switch (argc) {
    case 0: return CallBuiltin<0>;
    case 1: return CallBuiltin<1>;
    case 2: return CallBuiltin<2>;
    case 3: return CallBuiltin<3>;
    // Positions and distances (x, y, x2, y2), sprites drawn at a place, shapes tested.
    case 4: return CallBuiltin<4>;
    case 5: return CallBuiltin<5>;
    case 6: return CallBuiltin<6>;
    default: return CallBuiltin<kAnyArgumentValues>;
  }
}

}  // namespace

ExpressionHandlers PureCallHandlers(const ExecNode& n, bool real) {
  bool real_path = real;
  for (const ExecNode* a : n.list) real_path = real_path && (a->real || a->eval == EvalConstant);
  auto with = [real_path](EvalHandler eval, RealHandler real_handler) {
    return ExpressionHandlers{eval, real_path ? real_handler : nullptr};
  };
  switch (n.list.size()) {
    case 1: return with(CallPure1, RealPure<1>);
    case 2: return with(CallBuiltin<2>, RealPure<2>);
    case 3: return with(CallBuiltin<3>, RealPure<3>);
    case 4: return with(CallBuiltin<4>, RealPure<4>);
    default: return with(BuiltinCallHandler(static_cast<int32_t>(n.list.size())), RealPure<kAnyArgumentValues>);
  }
}

const RValue* CallBuiltinGeneral(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  return BuiltinCallHandler(static_cast<int32_t>(n.list.size()))(f, n, scratch);
}

EvalHandler CallHandler(int32_t function_id, int32_t argc) {
  if (function_id >= kFirstExtensionFunctionId) return CallExtension;
  if (function_id >= kFirstScriptFunctionId) return ScriptCallHandler(argc);
  return BuiltinCallHandler(argc);
}

int ExecCall(ExecFrame& f, const ExecNode& n, RValue& result) {
  return f.EvalInto(n, result) ? kExecOk : kExecError;
}

}  // namespace qv
