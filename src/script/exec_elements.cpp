// Handlers of array elements of temporaries, unqualified user variables, global.NAME
// and self.NAME (and of unqualified variables themselves), whose instance is known
// before running: only the subscripts are computed.
#include <type_traits>

#include "script/exec_cells.h"
#include "script/exec_counting_loop.h"
#include "script/exec_element_real.h"
#include "script/exec_frame.h"
#include "script/exec_handlers.h"
#include "script/exec_operands.h"
#include "script/exec_real_ops.h"
#include "script/exec_result.h"
#include "script/exec_subscripts.h"
#include "script/exec_unqualified_subscripts.h"
#include "script/token_kinds.h"

namespace qv {

namespace {

// The combined index, for the message about a missing element.
int32_t IndexOfCell(int32_t row, int32_t column) { return row * kArrayRowLength + column; }

// A pure value computed as a real, stored without making a temporary value first.
bool RealValue(ExecFrame& f, const ExecNode& value, double& out) {
  if (!value.real) return false;
  RealResult r = value.real(f, value);
  out = r.value;
  return r.known;
}

// The value of an element assignment on the real path: of any shape (RealValue), or of
// one known at lowering (a real constant, a temporary) read without a call.
struct AnyValue {
  static bool Get(ExecFrame& f, const ExecNode& value, double& out) { return RealValue(f, value, out); }
};
template <class R>
struct ShapedValue {
  [[gnu::always_inline]] static bool Get(ExecFrame& f, const ExecNode& value, double& out) {
    RealResult r = R::Get(f, value);
    out = r.value;
    return r.known;
  }
};

// Other variables' elements are copied, as a call later in the same expression may
// change or move them.
template <class Cells, class Subscripts>
const RValue* EvalElement(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  int32_t row, column;
  if (!Subscripts::Cell(f, n, row, column)) return nullptr;
  const RValue* element = Cells::Find(f, n, row, column);
  if (!element) [[unlikely]]
    return f.Missing(n, IndexOfCell(row, column), scratch, n.pos);
  if constexpr (Cells::kReadInPlace) {
    return element;
  } else {
    scratch = *element;
    return &scratch;
  }
}

// A real into its cell, made and the array grown when absent.
template <class Cells>
[[gnu::noinline]] int StoreRealElement(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column, double real,
                                       RValue& result) {
  Cells::Reach(f, *n.a, row, column).SetReal(real);
  result.SetReal(real);
  return kExecOk;
}

// The same where the cell is found the general way (the value, known, has no errors).
template <class Cells, class Subscripts>
[[gnu::noinline]] int StoreRealAtTarget(ExecFrame& f, const ExecNode& n, double real, RValue& result) {
  int32_t row, column;
  if (!Subscripts::TargetCell(f, *n.a, row, column)) return kExecError;
  return StoreRealElement<Cells>(f, n, row, column, real, result);
}

// The cell is found again after the value, which may declare globals or grow the array.
template <class Cells, class Subscripts>
[[gnu::noinline]] int AssignElementGeneral(ExecFrame& f, const ExecNode& n, RValue& result) {
  int32_t row, column;
  if (!Subscripts::TargetCell(f, *n.a, row, column)) return kExecError;
  double real;
  if (!n.real_path_missed && RealValue(f, *n.b, real)) [[likely]]
    return StoreRealElement<Cells>(f, n, row, column, real, result);
  if (!f.EvalInto(*n.b, result)) return kExecError;
  n.real_path_missed = n.b->real && !result.IsReal();
  Cells::Reach(f, *n.a, row, column) = result;
  return kExecOk;
}

// Without a call where the subscripts and the value are reals and the element exists;
// anything else starts again the general way (pure subscripts and values change
// nothing when computed twice) or, once the value is known, reaches the cell out of line.
template <class Cells, class Subscripts, class Value = AnyValue>
int AssignElement(ExecFrame& f, const ExecNode& n, RValue& result) {
  int32_t row, column;
  double real;
  // The value first, so that neither the subscripts nor the variable need be kept across
  // a call; a pure value adds no variable, so the variable stays where it is found after.
  if (n.real_path_missed || !Value::Get(f, *n.b, real)) [[unlikely]]
    return AssignElementGeneral<Cells, Subscripts>(f, n, result);
  RVariable* array = QuickPlace<Cells, Subscripts>::template Locate<true>(f, *n.a, row, column);
  if (!array) [[unlikely]]
    return StoreRealAtTarget<Cells, Subscripts>(f, n, real, result);
  RValue* cell = const_cast<RValue*>(CVariableList::ElementAt(*array, row, column));
  if (!cell) [[unlikely]]
    return StoreRealElement<Cells>(f, n, row, column, real, result);
  return StoreAndResultReal(*cell, result, real);
}

// x = "text" and a[i] = "text": the constant's shared text into a cell found without a
// call; anything else the general way (which computes the same pure subscripts again).
template <class Cells, class Subscripts>
int AssignElementString(ExecFrame& f, const ExecNode& n, RValue& result) {
  int32_t row, column;
  RVariable* array = QuickPlace<Cells, Subscripts>::template Locate<true>(f, *n.a, row, column);
  RValue* cell = array ? const_cast<RValue*>(CVariableList::ElementAt(*array, row, column)) : nullptr;
  if (!cell) [[unlikely]]
    return AssignElementGeneral<Cells, Subscripts>(f, n, result);
  *cell = n.b->value;
  result = n.b->value;
  return kExecOk;
}

// The quick round of an element store of a pure value for CountingLoop; nothing on it
// changes a temporary or declares a global.
template <class Cells, class Subscripts, class Value>
struct StoreBody {
  static constexpr bool kQuick = true;
  // A temporary's array only when it is none of the loop's own temporaries.
  static bool Fits(const ExecNode& loop) {
    if constexpr (!std::is_same_v<Cells, LocalCells>) {
      return true;
    } else {
      const ExecNode& condition = *loop.b;
      const ExecNode& step = *loop.c;
      const int32_t slot = loop.d->a->slot;
      return slot != condition.a->slot && slot != step.a->slot &&
             (condition.b->eval != EvalLocal || slot != condition.b->slot) &&
             (step.b->eval != EvalLocal || slot != step.b->slot);
    }
  }
  [[gnu::always_inline]] static RVariable* Variable(ExecFrame& f, const ExecNode& store) {
    return store.real_path_missed ? nullptr : Cells::Variable(f, *store.a);
  }
  [[gnu::always_inline]] static bool Quick(ExecFrame& f, const ExecNode& store, RVariable& array, double& last) {
    int32_t row, column;
    double real;
    const RValue* cell;
    if (!Subscripts::QuickTargetCell(f, *store.a, row, column) || !Value::Get(f, *store.b, real) ||
        !(cell = CVariableList::ElementAt(array, row, column))) [[unlikely]]
      return false;
    const_cast<RValue*>(cell)->SetReal(real);
    last = real;
    return true;
  }
};

// The store's handler, with its quick round in counting loops where kQuickRound and
// `quick` (pure subscripts and value) allow one.
template <class Cells, class Subscripts, bool kQuickRound, class Value = AnyValue>
StatementHandlers StoreHandlers(bool quick) {
  constexpr ExecHandler exec = AssignElement<Cells, Subscripts, Value>;
  if constexpr (kQuickRound) {
    if (quick) return WithQuickRound<StoreBody<Cells, Subscripts, Value>>(exec);
  }
  return {exec};
}

template <class Cells>
ExpressionHandlers ElementHandlersIn(const ExecNode& n, bool pure) {
  return WithSubscriptsOf(n, [pure]<class Subscripts>() -> ExpressionHandlers {
    return {EvalElement<Cells, Subscripts>, pure ? RealElement<Cells, Subscripts> : nullptr};
  });
}

// kQuickRound: the subscripts' shape has a quick round in counting loops when pure.
template <class Cells, class Subscripts, bool kQuickRound>
StatementHandlers AssignHandlerWith(const ExecNode& target, const ExecNode& value) {
  const bool pure_subscripts = !target.b || (target.b->real && (!target.c || target.c->real));
  if (value.eval == EvalConstant && value.value.IsString()) return {AssignElementString<Cells, Subscripts>};
  if (value.eval == EvalConstant)
    return StoreHandlers<Cells, Subscripts, kQuickRound, ShapedValue<ConstantReal>>(pure_subscripts);
  if (value.eval == EvalLocal) return StoreHandlers<Cells, Subscripts, kQuickRound, ShapedValue<LocalReal>>(pure_subscripts);
  if (value.real == RealUnqualified)
    return StoreHandlers<Cells, Subscripts, kQuickRound, ShapedValue<UnqualifiedReal>>(pure_subscripts);
  // An element of an array of the same place (a[i] = a[i + 1]), read inline.
  if (value.real == RealElement<Cells, LocalSubscripts<false>>)
    return StoreHandlers<Cells, Subscripts, kQuickRound, ShapedValue<ElementReal<Cells, LocalSubscripts<false>>>>(
        pure_subscripts);
  if (value.real == RealElement<Cells, LocalSubscripts<true>>)
    return StoreHandlers<Cells, Subscripts, kQuickRound, ShapedValue<ElementReal<Cells, LocalSubscripts<true>>>>(
        pure_subscripts);
  // Any other place's element with subscripts read inline (cell[i, j] = next[i, j]).
  if (IsPlacedElementReadInline(value))
    return StoreHandlers<Cells, Subscripts, kQuickRound, ShapedValue<PlacedElementReal>>(pure_subscripts);
  return StoreHandlers<Cells, Subscripts, kQuickRound>(pure_subscripts && value.real);
}

// v = v op value and v = value op v, v a variable of self without subscripts and the
// value pure (so either may be read first): v changed in place where the site's hint
// finds it and both are reals, as v op= value is; anything else the plain assignment's
// way, from the start (a pure value changes nothing when computed twice).
template <int32_t Op, class R, bool kValueLeft>
int UpdateUnqualified(ExecFrame& f, const ExecNode& n, RValue& result) {
  const ExecNode& value_node = kValueLeft ? *n.b->a : *n.b->b;
  RealResult value = R::Get(f, value_node);
  RValue* current = value.known ? f.HintedUnqualified(*n.a) : nullptr;
  double out;
  if (current && current->IsReal() &&
      (kValueLeft ? FastRealOp<Op>(value.value, current->Real(), out)
                  : FastRealOp<Op>(current->Real(), value.value, out))) [[likely]] {
    current->SetReal(out);
    return ResultIsReal(result, out);
  }
  return AssignElement<UnqualifiedCells, PlainSubscripts, AnyValue>(f, n, result);
}

template <int32_t Op, bool kValueLeft>
ExecHandler UpdateUnqualifiedWith(const ExecNode& value) {
  if (value.eval == EvalConstant) return UpdateUnqualified<Op, ConstantReal, kValueLeft>;
  if (value.eval == EvalLocal) return UpdateUnqualified<Op, LocalReal, kValueLeft>;
  if (value.real == RealUnqualified) return UpdateUnqualified<Op, UnqualifiedReal, kValueLeft>;
  return UpdateUnqualified<Op, PureReal, kValueLeft>;
}

// The handler above where `target = value` has its shape; nullptr otherwise.
ExecHandler UpdateUnqualifiedHandler(const ExecNode& target, const ExecNode& value) {
  if (target.b || value.kind != tok::kBinary || !value.real) return nullptr;
  auto same = [&](const ExecNode& read) { return read.eval == EvalUnqualified && read.id == target.id; };
  auto pure = [](const ExecNode& other) { return other.real != nullptr; };
  const bool right = same(*value.a) && pure(*value.b);
  const bool left = !right && same(*value.b) && pure(*value.a);
  if (!right && !left) return nullptr;
  return WithOperator(value.id, [&]<int32_t Op>() -> ExecHandler {
    if constexpr (HasWholeArithmetic(Op) || Op == tok::kSlash) {
      return right ? UpdateUnqualifiedWith<Op, false>(*value.b) : UpdateUnqualifiedWith<Op, true>(*value.a);
    } else {
      return nullptr;
    }
  });
}

// Stores with subscripts that are variables of self have no quick round in counting loops.
template <class Subscripts>
inline constexpr bool kStoreHasQuickRound = true;
template <bool kTwo>
inline constexpr bool kStoreHasQuickRound<UnqualifiedSubscripts<kTwo>> = false;

template <class Cells>
StatementHandlers AssignHandlerIn(const ExecNode& target, const ExecNode& value) {
  return WithSubscriptsOf(target, [&]<class Subscripts>() -> StatementHandlers {
    return AssignHandlerWith<Cells, Subscripts, kStoreHasQuickRound<Subscripts>>(target, value);
  });
}

}  // namespace

ExpressionHandlers ElementHandlers(ElementPlace place, const ExecNode& n, bool pure) {
  switch (place) {
    case ElementPlace::kLocal: return ElementHandlersIn<LocalCells>(n, pure);
    case ElementPlace::kUnqualified: return ElementHandlersIn<UnqualifiedCells>(n, pure);
    case ElementPlace::kGlobal: return ElementHandlersIn<GlobalCells>(n, pure);
    default: return ElementHandlersIn<SelfCells>(n, pure);
  }
}

StatementHandlers AssignElementHandler(ElementPlace place, const ExecNode& target, const ExecNode& value) {
  switch (place) {
    case ElementPlace::kLocal: return AssignHandlerIn<LocalCells>(target, value);
    // A plain variable is its own element 0.
    case ElementPlace::kUnqualified:
      if (ExecHandler update = UpdateUnqualifiedHandler(target, value)) return {update};
      return target.b ? AssignHandlerIn<UnqualifiedCells>(target, value)
                      : AssignHandlerWith<UnqualifiedCells, PlainSubscripts, false>(target, value);
    case ElementPlace::kGlobal: return AssignHandlerIn<GlobalCells>(target, value);
    default: return AssignHandlerIn<SelfCells>(target, value);
  }
}

}  // namespace qv
