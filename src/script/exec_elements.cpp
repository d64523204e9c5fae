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
  // A value that needs a call first, so that the subscripts need not be kept across it.
  constexpr bool kValueFirst = std::is_same_v<Value, AnyValue>;
  if (n.real_path_missed || (kValueFirst && !Value::Get(f, *n.b, real)) ||
      !Subscripts::QuickTargetCell(f, *n.a, row, column) || (!kValueFirst && !Value::Get(f, *n.b, real)))
      [[unlikely]]
    return AssignElementGeneral<Cells, Subscripts>(f, n, result);
  RValue* cell = Cells::ReachQuickly(f, *n.a, row, column);
  if (!cell) [[unlikely]]
    return StoreRealElement<Cells>(f, n, row, column, real, result);
  cell->SetReal(real);
  result.SetReal(real);
  return kExecOk;
}

// The quick round of an element store of a pure value for CountingLoop; nothing on it
// changes a temporary or declares a global.
template <class Cells, class Subscripts, class Value>
struct StoreBody {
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

// The fused loop for a store whose handler is AssignElement<Cells, Subscripts, Value>.
template <class Cells, class Subscripts, class Value>
bool FusedStore(const ExecNode& store, bool constants, ExecHandler& out) {
  if (store.exec != AssignElement<Cells, Subscripts, Value>) return false;
  using Body = StoreBody<Cells, Subscripts, Value>;
  out = constants ? CountingLoop<Body, true> : CountingLoop<Body, false>;
  return true;
}

template <class Cells, class Subscripts>
bool FusedStoreWith(const ExecNode& store, bool constants, ExecHandler& out) {
  return FusedStore<Cells, Subscripts, ShapedValue<ConstantReal>>(store, constants, out) ||
         FusedStore<Cells, Subscripts, ShapedValue<LocalReal>>(store, constants, out) ||
         FusedStore<Cells, Subscripts, ShapedValue<ElementReal<Cells, LocalSubscripts<false>>>>(store, constants, out) ||
         FusedStore<Cells, Subscripts, ShapedValue<ElementReal<Cells, LocalSubscripts<true>>>>(store, constants, out) ||
         (store.b->real && FusedStore<Cells, Subscripts, AnyValue>(store, constants, out));
}

template <class Cells>
bool FusedStoreIn(const ExecNode& store, bool constants, ExecHandler& out) {
  const ExecNode& target = *store.a;
  const bool pure_subscripts = !target.b || (target.b->real && (!target.c || target.c->real));
  return FusedStoreWith<Cells, LocalSubscripts<false>>(store, constants, out) ||
         FusedStoreWith<Cells, LocalSubscripts<true>>(store, constants, out) ||
         (pure_subscripts && FusedStoreWith<Cells, AnySubscripts>(store, constants, out));
}

template <class Cells>
ExpressionHandlers ElementHandlersIn(const ExecNode& n, bool pure) {
  return WithSubscriptsOf(n, [pure]<class Subscripts>() -> ExpressionHandlers {
    return {EvalElement<Cells, Subscripts>, pure ? RealElement<Cells, Subscripts> : nullptr};
  });
}

template <class Cells, class Subscripts>
ExecHandler AssignHandlerWith(const ExecNode& value) {
  if (value.eval == EvalConstant && value.value.IsReal())
    return AssignElement<Cells, Subscripts, ShapedValue<ConstantReal>>;
  if (value.eval == EvalLocal) return AssignElement<Cells, Subscripts, ShapedValue<LocalReal>>;
  // An element of an array of the same place (a[i] = a[i + 1]), read inline.
  if (value.real == RealElement<Cells, LocalSubscripts<false>>)
    return AssignElement<Cells, Subscripts, ShapedValue<ElementReal<Cells, LocalSubscripts<false>>>>;
  if (value.real == RealElement<Cells, LocalSubscripts<true>>)
    return AssignElement<Cells, Subscripts, ShapedValue<ElementReal<Cells, LocalSubscripts<true>>>>;
  // Any other place's element with subscripts read inline (cell[i, j] = next[i, j]).
  if (IsPlacedElementReadInline(value)) return AssignElement<Cells, Subscripts, ShapedValue<PlacedElementReal>>;
  return AssignElement<Cells, Subscripts>;
}

template <class Cells>
ExecHandler AssignHandlerIn(const ExecNode& target, const ExecNode& value) {
  return WithSubscriptsOf(
      target, [&value]<class Subscripts>() -> ExecHandler { return AssignHandlerWith<Cells, Subscripts>(value); });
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

ExecHandler FusedCountingForHandler(ExecNode& n) {
  const ExecNode& condition = *n.b;
  const ExecNode& step = *n.c;
  const ExecNode& store = *n.d;
  if (store.kind != tok::kAssign || !store.exec) return nullptr;
  if (!ComparisonRange(condition.id, n.low, n.high)) return nullptr;
  const bool constants = condition.b->eval == EvalConstant && step.b->eval == EvalConstant;
  if (store.id != tok::kAssign) return CountingForSumHandler(n, constants);
  ExecHandler fused = nullptr;
  if (FusedStoreIn<UnqualifiedCells>(store, constants, fused) || FusedStoreIn<GlobalCells>(store, constants, fused) ||
      FusedStoreIn<SelfCells>(store, constants, fused))
    return fused;
  // A temporary's array only when it is none of the loop's own temporaries.
  const int32_t slot = store.a->slot;
  const bool own = slot == condition.a->slot || slot == step.a->slot ||
                   (condition.b->eval == EvalLocal && slot == condition.b->slot) ||
                   (step.b->eval == EvalLocal && slot == step.b->slot);
  if (!own && FusedStoreIn<LocalCells>(store, constants, fused)) return fused;
  return nullptr;
}

ExecHandler AssignElementHandler(ElementPlace place, const ExecNode& target, const ExecNode& value) {
  switch (place) {
    case ElementPlace::kLocal: return AssignHandlerIn<LocalCells>(target, value);
    // A plain variable is its own element 0.
    case ElementPlace::kUnqualified:
      return target.b ? AssignHandlerIn<UnqualifiedCells>(target, value)
                      : AssignHandlerWith<UnqualifiedCells, AnySubscripts>(value);
    case ElementPlace::kGlobal: return AssignHandlerIn<GlobalCells>(target, value);
    default: return AssignHandlerIn<SelfCells>(target, value);
  }
}

}  // namespace qv
