// Handlers of array elements of temporaries, unqualified user variables, global.NAME
// and self.NAME (and of unqualified variables themselves), whose instance is known
// before running: only the subscripts are computed.
#include "script/exec_cells.h"
#include "script/exec_element_real.h"
#include "script/exec_frame.h"
#include "script/exec_handlers.h"
#include "script/exec_operands.h"
#include "script/exec_subscripts.h"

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
  static bool Get(ExecFrame& f, const ExecNode& value, double& out) {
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
  if (n.real_path_missed || !Subscripts::QuickTargetCell(f, *n.a, row, column) || !Value::Get(f, *n.b, real))
      [[unlikely]]
    return AssignElementGeneral<Cells, Subscripts>(f, n, result);
  RValue* cell = Cells::ReachQuickly(f, *n.a, row, column);
  if (!cell) [[unlikely]]
    return StoreRealElement<Cells>(f, n, row, column, real, result);
  cell->SetReal(real);
  result.SetReal(real);
  return kExecOk;
}

template <class Cells>
ExpressionHandlers ElementHandlersIn(const ExecNode& n, bool pure) {
  switch (LocalSubscriptCount(n)) {
    case 1: return {EvalElement<Cells, LocalSubscripts<false>>, RealElement<Cells, LocalSubscripts<false>>};
    case 2: return {EvalElement<Cells, LocalSubscripts<true>>, RealElement<Cells, LocalSubscripts<true>>};
    default: return {EvalElement<Cells, AnySubscripts>, pure ? RealElement<Cells, AnySubscripts> : nullptr};
  }
}

template <class Cells, class Subscripts>
ExecHandler AssignHandlerWith(const ExecNode& value) {
  if (value.eval == EvalConstant && value.value.IsReal())
    return AssignElement<Cells, Subscripts, ShapedValue<ConstantReal>>;
  if (value.eval == EvalLocal) return AssignElement<Cells, Subscripts, ShapedValue<LocalReal>>;
  return AssignElement<Cells, Subscripts>;
}

template <class Cells>
ExecHandler AssignHandlerIn(const ExecNode& target, const ExecNode& value) {
  switch (LocalSubscriptCount(target)) {
    case 1: return AssignHandlerWith<Cells, LocalSubscripts<false>>(value);
    case 2: return AssignHandlerWith<Cells, LocalSubscripts<true>>(value);
    default: return AssignHandlerWith<Cells, AnySubscripts>(value);
  }
}

}  // namespace

int ExecAssignUnqualified(ExecFrame& f, const ExecNode& n, RValue& result) {
  return AssignElement<UnqualifiedCells, AnySubscripts>(f, n, result);
}

ExpressionHandlers ElementHandlers(ElementPlace place, const ExecNode& n, bool pure) {
  switch (place) {
    case ElementPlace::kLocal: return ElementHandlersIn<LocalCells>(n, pure);
    case ElementPlace::kUnqualified: return ElementHandlersIn<UnqualifiedCells>(n, pure);
    case ElementPlace::kGlobal: return ElementHandlersIn<GlobalCells>(n, pure);
    default: return ElementHandlersIn<SelfCells>(n, pure);
  }
}

ExecHandler AssignElementHandler(ElementPlace place, const ExecNode& target, const ExecNode& value) {
  switch (place) {
    case ElementPlace::kLocal: return AssignHandlerIn<LocalCells>(target, value);
    // A plain variable is its own element 0.
    case ElementPlace::kUnqualified:
      return target.b ? AssignHandlerIn<UnqualifiedCells>(target, value) : ExecAssignUnqualified;
    case ElementPlace::kGlobal: return AssignHandlerIn<GlobalCells>(target, value);
    default: return AssignHandlerIn<SelfCells>(target, value);
  }
}

}  // namespace qv
