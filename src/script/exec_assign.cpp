// Handlers of assignments. The assigned value also lands in the result slot.
#include <type_traits>

#include "script/exec_cells.h"
#include "script/exec_counting_loop.h"
#include "script/exec_element_real.h"
#include "script/exec_frame.h"
#include "script/exec_handlers.h"
#include "script/exec_real_ops.h"
#include "script/exec_result.h"
#include "script/exec_subscripts.h"
#include "script/exec_unqualified_subscripts.h"
#include "script/operators.h"
#include "script/script_instance.h"
#include "script/token_kinds.h"

namespace qv {

namespace {

constexpr int32_t CompoundOperator(int32_t assignment) {
  switch (assignment) {
    case tok::kAddAssign: return tok::kPlus;
    case tok::kSubAssign: return tok::kMinus;
    case tok::kMulAssign: return tok::kTimes;
    case tok::kDivAssign: return tok::kSlash;
    case tok::kOrAssign: return tok::kBitOr;
    case tok::kAndAssign: return tok::kBitAnd;
    default: return tok::kBitXor;
  }
}

// make.template operator()<Op>() for the operator Op of a compound assignment.
template <class Make>
auto WithCompoundOperator(int32_t assignment, Make make) {
  switch (CompoundOperator(assignment)) {
    case tok::kPlus: return make.template operator()<tok::kPlus>();
    case tok::kMinus: return make.template operator()<tok::kMinus>();
    case tok::kTimes: return make.template operator()<tok::kTimes>();
    case tok::kSlash: return make.template operator()<tok::kSlash>();
    case tok::kBitOr: return make.template operator()<tok::kBitOr>();
    case tok::kBitAnd: return make.template operator()<tok::kBitAnd>();
    default: return make.template operator()<tok::kBitXor>();
  }
}

// The combined value of a compound assignment into `result`; errors point at the
// assignment.
[[gnu::always_inline]] inline bool Combine(ExecFrame& f, const ExecNode& n, const RValue& current, const RValue& value,
                                           RValue& result) {
  int32_t op = CompoundOperator(n.id);
  if (JoinsStrings(op, current, value)) {
    result = RValue::Concat(current.Str(), value.Str());
    return true;
  }
  if (current.IsReal() && value.IsReal()) {
    double out;
    if (const char* error = ApplyRealBinary(op, current.Real(), value.Real(), out)) return f.FailValue(n.pos, error);
    result.SetReal(out);
    return true;
  }
  RValue combined = current;
  if (const char* error = ApplyBinary(op, combined, value)) return f.FailValue(n.pos, error);
  result = std::move(combined);
  return true;
}

void StoreLocal(ExecFrame& f, const ExecNode& target, const RValue& value) {
  RVariable& v = f.Local(target);
  v.id = target.id;
  v.value = value;
}

// The rest of a compound assignment to a temporary once the inline path gave up.
[[gnu::noinline]] int CompoundLocalSlow(ExecFrame& f, const ExecNode& n, const RValue& value, RValue& result) {
  RValue scratch;
  const RVariable& v = f.Local(*n.a);
  // A missing temporary is reported at the assignment, not at the variable.
  const RValue* current = v.id != 0 ? &v.value : f.Missing(*n.a, 0, scratch, n.pos);
  if (!current) return kExecError;
  if (!Combine(f, n, *current, value, result)) return kExecError;
  StoreLocal(f, *n.a, result);
  return kExecOk;
}

template <int32_t Op>
[[gnu::noinline]] int CompoundLocal(ExecFrame& f, const ExecNode& n, RValue& result) {
  RValue value_scratch;
  const RValue* value = n.b->eval(f, *n.b, value_scratch);
  if (!value) [[unlikely]]
    return kExecError;
  RVariable& v = f.Local(*n.a);
  if (v.id != 0 && v.value.IsReal() && value->IsReal()) [[likely]] {
    double out;
    if (FastRealOp<Op>(v.value.Real(), value->Real(), out)) [[likely]] {
      v.value.SetReal(out);
      return ResultIsReal(result, out);
    }
  }
  return CompoundLocalSlow(f, n, *value, result);
}

// A pure value on the real path; anything unusual evaluates it again the general way.
template <int32_t Op, class R>
int CompoundLocalReal(ExecFrame& f, const ExecNode& n, RValue& result) {
  RealResult value = R::Get(f, *n.b);
  RVariable& v = f.Local(*n.a);
  if (value.known && v.id != 0 && v.value.IsReal()) [[likely]] {
    double out;
    if (FastRealOp<Op>(v.value.Real(), value.value, out)) [[likely]] {
      // The temporary first: it is known to hold no string, so storing is all it takes.
      v.value.SetReal(out);
      return ResultIsReal(result, out);
    }
  }
  return CompoundLocal<0>(f, n, result);
}

// The quick round of total += a[i] (or -=) for CountingLoop: the array is the element's variable.
template <int32_t Op, class Cells, class Subscripts>
struct SumBody {
  static constexpr bool kQuick = true;
  static bool Fits(const ExecNode&) { return true; }
  [[gnu::always_inline]] static RVariable* Variable(ExecFrame& f, const ExecNode& sum) {
    return Cells::Variable(f, *sum.b);
  }
  [[gnu::always_inline]] static bool Quick(ExecFrame& f, const ExecNode& sum, RVariable& array, double& last) {
    int32_t row, column;
    const RValue* cell;
    if (!Subscripts::RealCell(f, *sum.b, row, column) || !(cell = CVariableList::ElementAt(array, row, column)) ||
        !cell->IsReal()) [[unlikely]]
      return false;
    RVariable& v = f.Local(*sum.a);
    double out;
    if (v.id == 0 || !v.value.IsReal() || !FastRealOp<Op>(v.value.Real(), cell->Real(), out)) [[unlikely]]
      return false;
    v.value.SetReal(out);
    last = out;
    return true;
  }
};

// The quick round of total += v or total -= v for CountingLoop, v pure: the array is the
// temporary itself, which never moves.
template <int32_t Op, class R>
struct LocalBody {
  static constexpr bool kQuick = true;
  static bool Fits(const ExecNode&) { return true; }
  [[gnu::always_inline]] static RVariable* Variable(ExecFrame& f, const ExecNode& sum) { return &f.Local(*sum.a); }
  [[gnu::always_inline]] static bool Quick(ExecFrame& f, const ExecNode& sum, RVariable& v, double& last) {
    RealResult value = R::Get(f, *sum.b);
    double out;
    if (!value.known || v.id == 0 || !v.value.IsReal() || !FastRealOp<Op>(v.value.Real(), value.value, out))
        [[unlikely]]
      return false;
    v.value.SetReal(out);
    last = out;
    return true;
  }
};

// A compound assignment of a pure value to a temporary; + and - with their quick round
// in counting loops (Body).
template <int32_t Op, class R, class Body>
StatementHandlers CompoundLocalHandlers() {
  if constexpr (Op == tok::kPlus || Op == tok::kMinus) {
    return WithQuickRound<Body>(CompoundLocalReal<Op, R>);
  } else {
    return {CompoundLocalReal<Op, R>};
  }
}

template <int32_t Op, class R>
StatementHandlers CompoundLocalOf() {
  return CompoundLocalHandlers<Op, R, LocalBody<Op, R>>();
}

// total += a[i]: the element read inline, for the places and subscripts usual in loops;
// no handler for any other value.
template <int32_t Op, class Cells, class S, class... Others>
StatementHandlers CompoundLocalFromElementAmong(const ExecNode& value) {
  if (value.real == RealElement<Cells, S>) return CompoundLocalHandlers<Op, ElementReal<Cells, S>, SumBody<Op, Cells, S>>();
  if constexpr (sizeof...(Others) > 0) {
    return CompoundLocalFromElementAmong<Op, Cells, Others...>(value);
  } else {
    return {nullptr};
  }
}
template <int32_t Op, class Cells>
StatementHandlers CompoundLocalFromElementOf(const ExecNode& value) {
  return CompoundLocalFromElementAmong<Op, Cells, LocalSubscripts<false>, LocalSubscripts<true>, SumSubscripts<false>,
                                       SumSubscripts<true>, AnySubscripts>(value);
}

template <int32_t Op>
StatementHandlers CompoundLocalFromElement(const ExecNode* value) {
  if (!value) return {nullptr};
  if (StatementHandlers h = CompoundLocalFromElementOf<Op, LocalCells>(*value); h.exec) return h;
  if (StatementHandlers h = CompoundLocalFromElementOf<Op, UnqualifiedCells>(*value); h.exec) return h;
  return CompoundLocalFromElementOf<Op, GlobalCells>(*value);
}

template <int32_t Op>
StatementHandlers CompoundLocalWith(OperandShape value, const ExecNode* node) {
  switch (value) {
    case OperandShape::kLocal: return CompoundLocalOf<Op, LocalReal>();
    case OperandShape::kRealConstant: return CompoundLocalOf<Op, ConstantReal>();
    case OperandShape::kPure:
      if (StatementHandlers h = CompoundLocalFromElement<Op>(node); h.exec) return h;
      return CompoundLocalOf<Op, PureReal>();
    case OperandShape::kArgument: return CompoundLocalOf<Op, ArgumentReal>();
    default: return {CompoundLocal<Op>};
  }
}

}  // namespace

StatementHandlers CompoundLocalAssignHandler(int32_t op, OperandShape value, const ExecNode* node) {
  return WithCompoundOperator(op, [&]<int32_t Op>() { return CompoundLocalWith<Op>(value, node); });
}

bool IsLocalIncrement(const ExecNode& n) { return n.exec == CompoundLocalReal<tok::kPlus, ConstantReal>; }

int ExecAssignLocal(ExecFrame& f, const ExecNode& n, RValue& result) {
  if (!f.EvalInto(*n.b, result)) return kExecError;
  StoreLocal(f, *n.a, result);
  return kExecOk;
}

namespace {

// A value on the real path (R: any pure value, a real constant, an element read inline);
// anything else the general way, which computes the value again from the start.
template <class R>
int AssignLocalReal(ExecFrame& f, const ExecNode& n, RValue& result) {
  if (!n.real_path_missed) [[likely]] {
    RealResult value = R::Get(f, *n.b);
    if (value.known) [[likely]] {
      RVariable& v = f.Local(*n.a);
      v.id = n.a->id;
      return StoreAndResultReal(v.value, result, value.value);
    }
  }
  int status = ExecAssignLocal(f, n, result);
  n.real_path_missed = !result.IsReal();
  return status;
}

// x = y between temporaries: the value copied where it stands, string or real; a
// missing y the general way, for its error.
int AssignLocalFromLocal(ExecFrame& f, const ExecNode& n, RValue& result) {
  const RVariable& from = f.Local(*n.b);
  if (from.id == 0) [[unlikely]]
    return ExecAssignLocal(f, n, result);
  result = from.value;
  RVariable& to = f.Local(*n.a);
  to.id = n.a->id;
  to.value = from.value;
  return kExecOk;
}

// x = argument0, the usual start of a script: the argument copied where it stands,
// string or real.
int AssignLocalFromArgument(ExecFrame& f, const ExecNode& n, RValue& result) {
  const RValue& from = f.Argument(n.b->slot);
  result = from;
  RVariable& to = f.Local(*n.a);
  to.id = n.a->id;
  to.value = from;
  return kExecOk;
}

// x = "text": the constant's shared text, with nothing to evaluate.
int AssignLocalString(ExecFrame& f, const ExecNode& n, RValue& result) {
  result = n.b->value;
  StoreLocal(f, *n.a, n.b->value);
  return kExecOk;
}

// t = a[i]: the element read inline, for the places and subscripts usual in loops;
// nullptr for any other value.
ExecHandler AssignLocalFromElement(const ExecNode& value) {
  return WithInlineElement(
      value, []<class E>() -> ExecHandler { return AssignLocalReal<E>; }, []() -> ExecHandler { return nullptr; });
}

}  // namespace

ExecHandler AssignLocalHandler(OperandShape value, const ExecNode& node) {
  switch (value) {
    case OperandShape::kLocal: return AssignLocalFromLocal;
    case OperandShape::kArgument: return AssignLocalFromArgument;
    case OperandShape::kRealConstant: return AssignLocalReal<ConstantReal>;
    case OperandShape::kPure:
      if (ExecHandler h = AssignLocalFromElement(node)) return h;
      return AssignLocalReal<PureReal>;
    default: return node.eval == EvalConstant ? AssignLocalString : ExecAssignLocal;
  }
}

namespace {

template <class Cells, int32_t Op>
[[gnu::noinline]] int CompoundElement(ExecFrame& f, const ExecNode& n, RValue& result);

// The value of a compound assignment to a variable of self (R: a real constant, a
// temporary, a variable of self found with its hint only, or any pure value).
template <class R>
[[gnu::always_inline]] inline RealResult CompoundValue(ExecFrame& f, const ExecNode& value) {
  if constexpr (std::is_same_v<R, UnqualifiedReal>) {
    return R::Hinted(f, value);
  } else {
    return R::Get(f, value);
  }
}

// A variable of self without subscripts where the site's hint finds it, changed in place
// when both values are reals; anything else the general way decides, which evaluates
// the value again (a pure value, so that changes nothing).
template <int32_t Op, class R>
int CompoundUnqualified(ExecFrame& f, const ExecNode& n, RValue& result) {
  RealResult value = CompoundValue<R>(f, *n.b);
  RValue* current = value.known ? f.HintedUnqualified(*n.a) : nullptr;
  double out;
  if (current && current->IsReal() && FastRealOp<Op>(current->Real(), value.value, out)) [[likely]] {
    current->SetReal(out);
    return ResultIsReal(result, out);
  }
  return CompoundElement<UnqualifiedCells, Op>(f, n, result);
}

template <int32_t Op>
ExecHandler CompoundUnqualifiedWith(OperandShape value) {
  switch (value) {
    case OperandShape::kRealConstant: return CompoundUnqualified<Op, ConstantReal>;
    case OperandShape::kLocal: return CompoundUnqualified<Op, LocalReal>;
    case OperandShape::kUnqualified: return CompoundUnqualified<Op, UnqualifiedReal>;
    case OperandShape::kAny: return CompoundElement<UnqualifiedCells, Op>;
    default: return CompoundUnqualified<Op, PureReal>;
  }
}

}  // namespace

double UnqualifiedStepOrZero(const ExecNode& n) {
  const bool up = n.exec == CompoundUnqualified<tok::kPlus, ConstantReal>;
  if (!up && n.exec != CompoundUnqualified<tok::kMinus, ConstantReal>) return 0;
  if (n.b->eval != EvalConstant || !n.b->value.IsReal()) return 0;
  return up ? n.b->value.Real() : -n.b->value.Real();
}

namespace {

template <class Cells, int32_t Op>
int CompoundElement(ExecFrame& f, const ExecNode& n, RValue& result) {
  int32_t row, column;
  if (!f.CellOf(*n.a, row, column)) return kExecError;
  RValue value_scratch;
  const RValue* value = n.b->eval(f, *n.b, value_scratch);
  if (!value) return kExecError;
  RValue scratch;
  const RValue* current = Cells::Find(f, *n.a, row, column);
  // A missing variable is reported at the assignment, not at the variable.
  if (!current && !(current = f.Missing(*n.a, row * kArrayRowLength + column, scratch, n.pos))) {
    return kExecError;
  }
  double out;
  if (current->IsReal() && value->IsReal() && FastRealOp<Op>(current->Real(), value->Real(), out)) {
    result.SetReal(out);
  } else if (!Combine(f, n, *current, *value, result)) {
    return kExecError;
  }
  Cells::Reach(f, *n.a, row, column) = result;
  return kExecOk;
}

}  // namespace

int ExecAssign(ExecFrame& f, const ExecNode& n, RValue& result) {
  int32_t selector, index;
  if (!f.ResolveTarget(*n.a, selector, index)) return kExecError;
  if (!f.EvalInto(*n.b, result)) return kExecError;
  if (!f.Store(selector, *n.a, index, result)) return f.Fail(n.pos, "Cannot assign to the variable");
  return kExecOk;
}

namespace {

// The rest of a compound assignment once its value is known.
int CompoundRest(ExecFrame& f, const ExecNode& n, int32_t selector, int32_t index, const RValue& value,
                 RValue& result) {
  RValue scratch;
  const RValue* current = f.Read(selector, *n.a, index, scratch, n.pos);
  if (!current) return kExecError;
  if (!Combine(f, n, *current, value, result)) return kExecError;
  if (!f.Store(selector, *n.a, index, result)) return f.Fail(n.pos, "Cannot assign to the variable");
  return kExecOk;
}

// The handler for a compound assignment's operator and its value's shape:
// Forms::Real<Op, R> for a value on the real path, Forms::Any<Op> for any other.
template <class Forms, int32_t Op>
ExecHandler CompoundWithValue(OperandShape value) {
  switch (value) {
    case OperandShape::kLocal: return Forms::template Real<Op, LocalReal>;
    case OperandShape::kRealConstant: return Forms::template Real<Op, ConstantReal>;
    case OperandShape::kPure: return Forms::template Real<Op, PureReal>;
    case OperandShape::kArgument: return Forms::template Real<Op, ArgumentReal>;
    case OperandShape::kUnqualified: return Forms::template Real<Op, UnqualifiedReal>;
    default: return Forms::template Any<Op>;
  }
}

template <class Forms>
ExecHandler CompoundHandler(int32_t op, OperandShape value) {
  return WithCompoundOperator(op, [&]<int32_t Op>() { return CompoundWithValue<Forms, Op>(value); });
}

int StoreInSelf(ExecFrame& f, const ExecNode& n, const RValue& value, int32_t index = 0) {
  const ExecNode& target = *n.a;
  bool stored = target.setter ? target.setter(f.engine.BuiltinVariableContext(), *f.self, index, value)
                              : f.StoreInstance(*f.self, target, index, value);
  return stored ? kExecOk : f.Fail(n.pos, "Cannot assign to the variable");
}

[[gnu::noinline]] int StoreResultInSelf(ExecFrame& f, const ExecNode& n, double out, RValue& result) {
  result.SetReal(out);
  return StoreInSelf(f, n, result);
}

// What an in-place compound assignment answers when the general way must decide.
constexpr int kNotInPlace = 1;

// A real combined into an element that exists and holds a real, with no call but the
// value's; anything else the general way does from the start (the subscripts and the
// value are pure, so computing them again changes nothing).
template <class Cells, class Subscripts, int32_t Op, class R>
int CompoundElementQuick(ExecFrame& f, const ExecNode& n, RValue& result) {
  int32_t row, column;
  // The value first, as AssignElement does.
  RealResult value = R::Get(f, *n.b);
  RVariable* array = value.known ? QuickPlace<Cells, Subscripts>::template Locate<true>(f, *n.a, row, column) : nullptr;
  if (array) [[likely]] {
    RValue* cell = const_cast<RValue*>(CVariableList::ElementAt(*array, row, column));
    double out;
    if (cell && cell->IsReal() && FastRealOp<Op>(cell->Real(), value.value, out)) [[likely]] {
      // The cell is known to hold no string, so storing is all it takes.
      cell->SetReal(out);
      return ResultIsReal(result, out);
    }
  }
  return CompoundElement<Cells, Op>(f, n, result);
}

template <class Cells, class Subscripts, int32_t Op>
ExecHandler CompoundElementWithValue(OperandShape value) {
  switch (value) {
    case OperandShape::kLocal: return CompoundElementQuick<Cells, Subscripts, Op, LocalReal>;
    case OperandShape::kRealConstant: return CompoundElementQuick<Cells, Subscripts, Op, ConstantReal>;
    case OperandShape::kAny: return CompoundElement<Cells, Op>;
    default: return CompoundElementQuick<Cells, Subscripts, Op, PureReal>;
  }
}

template <class Cells, int32_t Op>
ExecHandler CompoundElementWith(const ExecNode& target, OperandShape value) {
  if constexpr (std::is_same_v<Cells, UnqualifiedCells>) {
    if (!target.b) return CompoundUnqualifiedWith<Op>(value);
  }
  return WithSubscriptsOf(target, [value]<class Subscripts>() -> ExecHandler {
    return CompoundElementWithValue<Cells, Subscripts, Op>(value);
  });
}

template <class Cells>
ExecHandler CompoundElementIn(int32_t op, const ExecNode& target, OperandShape value) {
  return WithCompoundOperator(op, [&]<int32_t Op>() { return CompoundElementWith<Cells, Op>(target, value); });
}

// A value operand with an inline part that does not search (R::Hinted) and the rest.
template <class R>
concept HasHintedPart = requires(ExecFrame& f, const ExecNode& n) { R::Hinted(f, n); };

// A compound assignment whose target Place::Apply<Op> changes in place when it can.
template <class Place>
struct InPlaceForms {
  template <int32_t Op, class R>
  static int Real(ExecFrame& f, const ExecNode& n, RValue& result) {
    RealResult value;
    if constexpr (HasHintedPart<R>) {
      // The search goes out of line with the rest, so that the common path makes no call.
      value = R::Hinted(f, *n.b);
      if (!value.known) [[unlikely]]
        return RealSearched<Op, R>(f, n, result);
    } else {
      value = R::Get(f, *n.b);
      if (!value.known) [[unlikely]]
        return ExecCompoundAssign(f, n, result);
    }
    int status = Place::template Apply<Op>(f, n, value.value, result);
    if (status != kNotInPlace) [[likely]]
      return status;
    return ExecCompoundAssign(f, n, result);
  }
  template <int32_t Op, class R>
  [[gnu::noinline]] static int RealSearched(ExecFrame& f, const ExecNode& n, RValue& result) {
    RealResult value = R::Get(f, *n.b);
    if (value.known) [[likely]] {
      int status = Place::template Apply<Op>(f, n, value.value, result);
      if (status != kNotInPlace) return status;
    }
    return ExecCompoundAssign(f, n, result);
  }
  template <int32_t Op>
  static int Any(ExecFrame& f, const ExecNode& n, RValue& result) {
    RValue value_scratch;
    const RValue* value = n.b->eval(f, *n.b, value_scratch);
    if (!value) return kExecError;
    if (value->IsReal()) [[likely]] {
      int status = Place::template Apply<Op>(f, n, value->Real(), result);
      if (status != kNotInPlace) return status;
    }
    return CompoundRest(f, n, n.a->instance, 0, *value, result);
  }
};

// A built-in variable of self that is a field: read in place, stored through its setter.
struct FieldOfSelfPlace {
  template <int32_t Op>
  static int Apply(ExecFrame& f, const ExecNode& n, double value, RValue& result) {
    double* current = f.FieldOfSelf(*n.a);
    double out;
    if (!current || !FastRealOp<Op>(*current, value, out)) return kNotInPlace;
    if (!n.a->field_write) [[unlikely]]
      return StoreResultInSelf(f, n, out, result);
    // The result first: the setter's call ends the handler.
    ResultIsReal(result, out);
    f.WriteField(*n.a, current, out);
    return kExecOk;
  }
};

// A built-in variable of self (at `index`) that its getter gives as a real: combined
// there and given to its setter (a read-only one fails as the general way does).
template <int32_t Op>
int ApplyToBuiltinOfSelf(ExecFrame& f, const ExecNode& n, int32_t index, double value, RValue& result) {
  double current, out;
  if (!n.a->get_real(f.engine.BuiltinVariableContext(), *f.self, index, current) ||
      !FastRealOp<Op>(current, value, out)) [[unlikely]]
    return kNotInPlace;
  result.SetReal(out);
  return StoreInSelf(f, n, result, index);
}

struct BuiltinOfSelfPlace {
  template <int32_t Op>
  static int Apply(ExecFrame& f, const ExecNode& n, double value, RValue& result) {
    return ApplyToBuiltinOfSelf<Op>(f, n, 0, value, result);
  }
};

// Its element, with subscripts on the real path.
struct BuiltinElementOfSelfPlace {
  template <int32_t Op>
  static int Apply(ExecFrame& f, const ExecNode& n, double value, RValue& result) {
    int32_t index;
    if (!f.IndexOf<true>(*n.a, index)) [[unlikely]]
      return kNotInPlace;
    return ApplyToBuiltinOfSelf<Op>(f, n, index, value, result);
  }
};

// global.NAME where the site's hint finds it; the general way searches and mends the hint.
struct GlobalPlace {
  template <int32_t Op>
  static int Apply(ExecFrame& f, const ExecNode& n, double value, RValue& result) {
    // The list is the globals' own, so the value found may change in place.
    RValue* current = f.Globals().List().AtHint(n.a->id, n.a->hint);
    double out;
    if (!current || !current->IsReal() || !FastRealOp<Op>(current->Real(), value, out)) [[unlikely]]
      return kNotInPlace;
    // The variable first, while it is known to hold no string: a plain store then.
    current->SetReal(out);
    return ResultIsReal(result, out);
  }
};

// NAME of the one instance a selector names (see ExecFrame::SoleInstanceNamed), where
// it holds a real: an instance variable, or a built-in that is a real field written in
// place or by its own setter.
template <class Selector>
struct NamedInstancePlace {
  template <int32_t Op>
  static int Apply(ExecFrame& f, const ExecNode& n, double value, RValue& result) {
    const ExecNode& target = *n.a;
    int32_t selector;
    if (!Selector::Get(f, target, selector)) [[unlikely]]
      return kNotInPlace;
    ScriptInstance* inst = f.SoleInstanceNamed(selector);
    if (!inst) [[unlikely]]
      return kNotInPlace;
    double out;
    if (target.id >= kBuiltinVariableLimit) {
      CVariableList& list = inst->KnownLocals() ? *inst->KnownLocals() : inst->Locals();
      RValue* current = const_cast<RValue*>(list.Find(target.id, 0, target.hint));
      if (!current || !current->IsReal() || !FastRealOp<Op>(current->Real(), value, out)) [[unlikely]]
        return kNotInPlace;
      // Known to hold no string: a plain store.
      current->SetReal(out);
      return ResultIsReal(result, out);
    }
    if (!target.field_write || inst->HostKind() != target.field_host || !f.engine.BuiltinVariableContext().game)
      return kNotInPlace;
    double* field = &(inst->*target.field);
    if (!FastRealOp<Op>(*field, value, out)) [[unlikely]]
      return kNotInPlace;
    ResultIsReal(result, out);
    if (target.field_setter)
      target.field_setter(f.engine.BuiltinVariableContext(), *inst, out);
    else
      *field = out;
    return kExecOk;
  }
};

// other.NAME, obj.NAME: the selector is the node's.
struct NamedSelector {
  static bool Get(ExecFrame&, const ExecNode& target, int32_t& selector) {
    selector = target.instance;
    return true;
  }
};

// target.NAME with a plain variable before the dot: read again by the general way.
struct ReadSelector {
  static bool Get(ExecFrame& f, const ExecNode& target, int32_t& selector) {
    const RealResult r = target.a->real(f, *target.a);
    if (!r.known) return false;
    selector = RoundToInt32(r.value);
    return true;
  }
};

}  // namespace

ExecHandler CompoundNamedInstanceHandler(int32_t op, OperandShape value) {
  return CompoundHandler<InPlaceForms<NamedInstancePlace<NamedSelector>>>(op, value);
}

ExecHandler CompoundReadInstanceHandler(int32_t op, OperandShape value) {
  // A value of any kind is taken once, before the target, which only the general way does.
  if (value == OperandShape::kAny) return ExecCompoundAssign;
  return CompoundHandler<InPlaceForms<NamedInstancePlace<ReadSelector>>>(op, value);
}

ExecHandler CompoundElementHandler(ElementPlace place, int32_t op, const ExecNode& target, OperandShape value) {
  switch (place) {
    case ElementPlace::kLocal: return CompoundElementIn<LocalCells>(op, target, value);
    case ElementPlace::kUnqualified: return CompoundElementIn<UnqualifiedCells>(op, target, value);
    case ElementPlace::kGlobal: return CompoundElementIn<GlobalCells>(op, target, value);
    default: return CompoundElementIn<SelfCells>(op, target, value);
  }
}

int ExecCompoundAssign(ExecFrame& f, const ExecNode& n, RValue& result) {
  int32_t selector, index;
  if (!f.ResolveTarget(*n.a, selector, index)) return kExecError;
  RValue value_scratch;
  const RValue* value = n.b->eval(f, *n.b, value_scratch);
  if (!value) return kExecError;
  return CompoundRest(f, n, selector, index, *value, result);
}

int ExecAssignBuiltinOfSelf(ExecFrame& f, const ExecNode& n, RValue& result) {
  if (!f.EvalInto(*n.b, result)) return kExecError;
  return StoreInSelf(f, n, result);
}

int ExecAssignFieldOfSelf(ExecFrame& f, const ExecNode& n, RValue& result) {
  if (!f.EvalInto(*n.b, result)) return kExecError;
  if (result.IsReal()) [[likely]] {
    double* field = f.FieldOfSelf(*n.a);
    if (field && f.WriteField(*n.a, field, result.Real())) [[likely]]
      return kExecOk;
  }
  return StoreInSelf(f, n, result);
}

ExecHandler CompoundFieldOfSelfHandler(int32_t op, OperandShape value) {
  return CompoundHandler<InPlaceForms<FieldOfSelfPlace>>(op, value);
}

ExecHandler CompoundBuiltinOfSelfHandler(int32_t op, OperandShape value) {
  return CompoundHandler<InPlaceForms<BuiltinOfSelfPlace>>(op, value);
}

// The subscripts first, as the general way takes them; only where they are known there.
int ExecAssignBuiltinElementOfSelf(ExecFrame& f, const ExecNode& n, RValue& result) {
  int32_t index;
  if (!f.IndexOf<true>(*n.a, index)) [[unlikely]]
    return ExecAssign(f, n, result);
  if (!f.EvalInto(*n.b, result)) return kExecError;
  return StoreInSelf(f, n, result, index);
}

// A value of any kind is left to the general way, which knows the index of the element.
ExecHandler CompoundBuiltinElementOfSelfHandler(int32_t op, OperandShape value) {
  if (value == OperandShape::kAny) return ExecCompoundAssign;
  return CompoundHandler<InPlaceForms<BuiltinElementOfSelfPlace>>(op, value);
}

int ExecAssignGlobal(ExecFrame& f, const ExecNode& n, RValue& result) {
  if (!f.EvalInto(*n.b, result)) return kExecError;
  f.Globals().List().Element(n.a->id, 0, n.a->hint) = result;
  return kExecOk;
}

ExecHandler CompoundGlobalHandler(int32_t op, OperandShape value) { return CompoundHandler<InPlaceForms<GlobalPlace>>(op, value); }

}  // namespace qv
