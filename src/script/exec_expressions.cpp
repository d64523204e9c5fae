// Handlers of constants, variable reads and unary operators.
#include "script/argument_variables.h"
#include "script/exec_element_real.h"
#include "script/exec_frame.h"
#include "script/exec_handlers.h"
#include "script/exec_real_ops.h"
#include "script/exec_unqualified_subscripts.h"
#include "script/operators.h"
#include "script/script_instance.h"
#include "script/token_kinds.h"

namespace qv {

// A constant's value lives in the node, so its address is returned and scratch is left untouched.
const RValue* EvalConstant(ExecFrame&, const ExecNode& n, RValue&) { return &n.value; }
RealResult RealConstant(ExecFrame& f, const ExecNode& n) { return ConstantReal::Get(f, n); }

// Points into the frame's temporaries in place; a slot whose id is still 0 was never assigned, and
// MissingLocal answers instead.
const RValue* EvalLocal(ExecFrame& f, const ExecNode& n, RValue&) { return f.ReadLocal(n); }
RealResult RealLocal(ExecFrame& f, const ExecNode& n) { return LocalReal::Get(f, n); }

// True only when WithElementAmong matches the node to one of the four listed subscript kinds.
bool IsPlacedElementReadInline(const ExecNode& n) {
  auto yes = []<class>() { return true; };
  auto no = [] { return false; };
  return WithElementAmong<LocalSubscripts<false>, LocalSubscripts<true>, UnqualifiedSubscripts<false>,
                          UnqualifiedSubscripts<true>>(n, yes, no);
}

const RValue* EvalBuiltinOfSelf(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  // The real getter is tried first; only a known answer is taken, and anything else falls to the
  // registry's general reader.
  if (n.get_real) {
    if (RealResult r = RealBuiltinOfSelf(f, n); r.known) [[likely]] {
      scratch.SetReal(r.value);
      return &scratch;
    }
  }
  BuiltinVariableRegistry& vars = f.engine.Variables();
  // An id the registry knows is read at element 0 into scratch; others go through f.Read, giving
  // the value, 0, or nullptr after the error.
  if (vars.Valid(n.id)) [[likely]] {
    vars.At(n.id).Read(f.engine.BuiltinVariableContext(), *f.self, 0, scratch);
    return &scratch;
  }
  return f.Read(n.instance, n, 0, scratch, n.pos);
}

const RValue* EvalFieldOfSelf(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  // Answers in place only when self's host kind matches field_host and the context has a game;
  // otherwise the getters decide.
  if (const double* v = f.FieldOfSelf(n)) [[likely]] {
    scratch.SetReal(*v);
    return &scratch;
  }
  return EvalBuiltinOfSelf(f, n, scratch);
}

RealResult RealFieldOfSelf(ExecFrame& f, const ExecNode& n) { return FieldReal::Get(f, n); }

RealResult RealBuiltinOfSelf(ExecFrame& f, const ExecNode& n) {
  RealResult r{0.0, false};
  // When get_real fails, known is false and value stays 0.0.
  r.known = n.get_real(f.engine.BuiltinVariableContext(), *f.self, 0, r.value);
  return r;
}

// Reading from self (or unqualified, which for a built-in name is self) gives the getter
// the combined index of the subscripts.
RealResult RealBuiltinElementOfSelf(ExecFrame& f, const ExecNode& n) {
  RealResult r{0.0, false};
  int32_t index;
  // IndexOf<true> takes only whole in-range reals, so x[2, 5] passes 2 * kArrayRowLength + 5;
  // anything else leaves known false for the caller's fallback.
  if (f.IndexOf<true>(n, index)) r.known = n.get_real(f.engine.BuiltinVariableContext(), *f.self, index, r.value);
  return r;
}

// Copied, as a call later in the same expression may run code that assigns it.
const RValue* EvalArgument(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  scratch = f.Argument(n.slot);
  return &scratch;
}

RealResult RealArgument(ExecFrame& f, const ExecNode& n) { return ArgumentReal::Get(f, n); }

const RValue* EvalArgumentElement(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  int32_t index;
  // Subscript has already recorded any error; the element is copied for the same reason as a plain
  // argument.
  if (!f.Subscript(*n.b, index)) return nullptr;
  scratch = f.Argument(ArgumentSlotOf(index));
  return &scratch;
}

RealResult RealArgumentElement(ExecFrame& f, const ExecNode& n) {
  // Negative means not a whole real in range; like an argument holding a string, it is unknown,
  // with nothing recorded.
  const int32_t index = f.RealSubscriptOrNone(*n.b);
  if (index < 0) return kUnknownReal;
  const RValue& v = f.Argument(ArgumentSlotOf(index));
  if (!v.IsReal()) return kUnknownReal;
  return {v.Real(), true};
}

namespace {

// The searches behind the hinted reads, out of line so that the hinted ones stay short.
[[gnu::noinline]] const RValue* EvalUnqualifiedSearched(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  const RValue* v = f.FindUnqualified(n, 0, 0);
  if (!v) [[unlikely]]
    return f.Missing(n, 0, scratch, n.pos);
  scratch = *v;
  return &scratch;
}

}  // namespace

// Unlike the eval search this records no error: a missing or non-real variable is just unknown.
[[gnu::noinline]] RealResult RealUnqualifiedSearched(ExecFrame& f, const ExecNode& n) {
  const RValue* v = f.FindUnqualified(n, 0, 0);
  if (!v || !v->IsReal()) return kUnknownReal;
  return {v->Real(), true};
}

// Instance and global variables are copied: a call later in the same expression may
// change them or move them.
const RValue* EvalUnqualified(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  // Answers only when no globalvar declaration can take the name and the site's hint finds it in
  // self's list.
  if (const RValue* v = f.HintedUnqualified(n)) [[likely]] {
    scratch = *v;
    return &scratch;
  }
  return EvalUnqualifiedSearched(f, n, scratch);
}

RealResult RealUnqualified(ExecFrame& f, const ExecNode& n) { return UnqualifiedReal::Get(f, n); }

const RValue* EvalGlobal(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  const RValue* v = f.Globals().List().Find(n.id, 0, n.hint);
  if (!v) [[unlikely]]
    return f.Missing(n, 0, scratch, n.pos);
  scratch = *v;
  return &scratch;
}

RealResult RealGlobal(ExecFrame& f, const ExecNode& n) {
  const RValue* v = f.Globals().List().Find(n.id, 0, n.hint);
  if (!v || !v->IsReal()) return kUnknownReal;
  return {v->Real(), true};
}

const RValue* EvalSimpleVariable(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  // Read returns scratch itself for built-ins and for Missing's 0, or a pointer into a variable
  // list; only the latter needs copying.
  const RValue* v = f.Read(n.instance, n, 0, scratch, n.pos);
  if (v && v != &scratch) scratch = *v;
  return v ? &scratch : nullptr;
}

// NAME of the instance `selector` names, as a real where it stands: a built-in variable
// that is a real field of the instance (field set), or an instance variable holding a real.
static RealResult RealOfTarget(ExecFrame& f, const ExecNode& n, int32_t selector) {
  // Ids first: an instance held in a variable is the common target.
  ScriptInstance* inst = selector >= sel::kFirstInstanceId && f.world ? f.world->FindById(selector)
                                                                      : f.InstanceNamed(selector);
  // An unknown selector or a vanished instance is unknown, not an error; the eval path reports it.
  if (!inst) return kUnknownReal;
  if (n.id < kBuiltinVariableLimit) {
    // A built-in is read in place only under SelfHasFieldsOf's conditions, applied to the target;
    // otherwise its getter must decide.
    if (!n.field || inst->HostKind() != n.field_host || !f.engine.BuiltinVariableContext().game) return kUnknownReal;
    return {inst->*n.field, true};
  }
  const RValue* v = inst->Locals().Find(n.id, 0, n.hint);
  if (!v || !v->IsReal()) return kUnknownReal;
  return {v->Real(), true};
}

RealResult RealSimpleVariable(ExecFrame& f, const ExecNode& n) { return RealOfTarget(f, n, n.instance); }

RealResult RealTargetVariable(ExecFrame& f, const ExecNode& n) {
  const RealResult target = n.a->real(f, *n.a);
  // If the selector expression is not a known real, the whole read is unknown.
  if (!target.known) return kUnknownReal;
  return RealOfTarget(f, n, RoundToInt32(target.value));
}

const RValue* EvalVariable(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  int32_t selector, index;
  // False means ResolveTarget has already recorded the error.
  if (!f.ResolveTarget(n, selector, index)) return nullptr;
  const RValue* v = f.Read(selector, n, index, scratch, n.pos);
  if (v && v != &scratch) scratch = *v;
  return v ? &scratch : nullptr;
}

const RValue* EvalNotAnExpression(ExecFrame& f, const ExecNode& n, RValue&) {
  return f.FailValue(n.pos, "(Sub-)expression expected.");
}

namespace {

[[gnu::noinline]] const RValue* UnarySlow(ExecFrame& f, const ExecNode& n, const RValue& v, RValue& scratch) {
  // Works on a copy, since v may be scratch itself or a variable in place; errors point at the
  // operand.
  RValue out = v;
  if (const char* error = ApplyUnary(n.id, out)) return f.FailValue(n.a->pos, error);
  scratch = std::move(out);
  return &scratch;
}

// False where the careful path must decide: a complement of a value that is not a whole
// number inside 64 bits, an operator without an inline path (Op 0).
template <int32_t Op>
[[gnu::always_inline]] inline bool FastUnary(double v, double& out) {
  if constexpr (Op == tok::kMinus) {
    out = -v;
  } else if constexpr (Op == tok::kNot) {
    // 0.5 is the truth threshold: 0.7 gives 0, 0.2 gives 1, and NaN gives 1 as the comparison is
    // false.
    out = v >= 0.5 ? 0.0 : 1.0;
  } else if constexpr (Op == tok::kBitNot) {
    int64_t whole;
    if (!TryWholeInt64(v, whole)) return false;
    // Complemented as a 64-bit integer, e.g. 5 gives -6.
    out = static_cast<double>(~whole);
  } else if constexpr (Op == tok::kPlus) {
    out = v;
  } else {
    return false;
  }
  return true;
}

template <int32_t Op>
const RValue* Unary(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  // nullptr means the operand's error is already recorded.
  const RValue* v = n.a->eval(f, *n.a, scratch);
  if (!v) return nullptr;
  double out;
  if (v->IsReal() && FastUnary<Op>(v->Real(), out)) {
    scratch.SetReal(out);
    return &scratch;
  }
  return UnarySlow(f, n, *v, scratch);
}

template <int32_t Op>
RealResult RealUnary(ExecFrame& f, const ExecNode& n) {
  RealResult v = n.a->real(f, *n.a);
  RealResult out{0.0, false};
  // Only the complement can fail on a known real; minus, not and plus always succeed, so an
  // unknown operand's result is just marked unknown.
  if constexpr (Op == tok::kBitNot) {
    out.known = v.known && FastUnary<Op>(v.value, out.value);
  } else {
    FastUnary<Op>(v.value, out.value);
    out.known = v.known;
  }
  return out;
}

template <int32_t Op>
const RValue* PureUnary(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  RealResult out = RealUnary<Op>(f, n);
  if (out.known) [[likely]] {
    scratch.SetReal(out.value);
    return &scratch;
  }
  // An unknown real answer sends the node through Unary, which evaluates the operand again by its
  // eval handler.
  return Unary<Op>(f, n, scratch);
}

template <int32_t Op>
ExpressionHandlers UnaryWith(OperandShape operand) {
  // An operand of any kind gets no real handler; every other shape gets the real path and an eval
  // that tries it first.
  if (operand == OperandShape::kAny) return {Unary<Op>, nullptr};
  return {PureUnary<Op>, RealUnary<Op>};
}

}  // namespace

ExpressionHandlers UnaryHandlers(int32_t op, OperandShape operand) {
  switch (op) {
    case tok::kMinus: return UnaryWith<tok::kMinus>(operand);
    case tok::kNot: return UnaryWith<tok::kNot>(operand);
    case tok::kPlus: return UnaryWith<tok::kPlus>(operand);
    case tok::kBitNot: return UnaryWith<tok::kBitNot>(operand);
    // Other operators get Unary<0>, whose FastUnary always refuses, so every value goes through
    // ApplyUnary.
    default: return {Unary<0>, nullptr};
  }
}

}  // namespace qv
