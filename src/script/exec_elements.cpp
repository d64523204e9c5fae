// Handlers of array elements of temporaries and of unqualified user variables (and
// of those variables themselves), whose instance is known before running: only the
// subscripts are computed.
#include "script/exec_frame.h"
#include "script/exec_handlers.h"

namespace qv {

namespace {

const RValue* LocalElement(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column) {
  const RVariable& v = f.Local(n);
  return v.id != 0 ? CVariableList::ElementAt(v, row, column) : nullptr;
}

RealResult RealOf(const RValue* v) {
  if (!v || !v->IsReal()) return kUnknownReal;
  return {v->Real(), true};
}

// The combined index, for the message about a missing element.
int32_t IndexOfCell(int32_t row, int32_t column) { return row * kArrayRowLength + column; }

}  // namespace

const RValue* EvalLocalElement(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  int32_t row, column;
  if (!f.CellOf(n, row, column)) return nullptr;
  const RValue* element = LocalElement(f, n, row, column);
  return element ? element : f.Missing(n, IndexOfCell(row, column), scratch, n.pos);
}

RealResult RealLocalElement(ExecFrame& f, const ExecNode& n) {
  int32_t row, column;
  return f.RealCell(n, row, column) ? RealOf(LocalElement(f, n, row, column)) : kUnknownReal;
}

// Copied, as a call later in the same expression may change or move it.
const RValue* EvalUnqualifiedElement(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  int32_t row, column;
  if (!f.CellOf(n, row, column)) return nullptr;
  const RValue* element = f.FindUnqualified(n, row, column);
  if (!element) [[unlikely]]
    return f.Missing(n, IndexOfCell(row, column), scratch, n.pos);
  scratch = *element;
  return &scratch;
}

RealResult RealUnqualifiedElement(ExecFrame& f, const ExecNode& n) {
  int32_t row, column;
  return f.RealCell(n, row, column) ? RealOf(f.FindUnqualified(n, row, column)) : kUnknownReal;
}

namespace {

// A pure value computed as a real, stored without making a temporary value first.
bool RealValue(ExecFrame& f, const ExecNode& value, double& out) {
  if (!value.real) return false;
  RealResult r = value.real(f, value);
  out = r.value;
  return r.known;
}

// The target's cell: on the real path when its subscripts allow (pure subscripts
// may be computed twice, as nothing happens when they are), else the general way.
bool TargetCell(ExecFrame& f, const ExecNode& target, int32_t& row, int32_t& column) {
  if (target.b && f.RealCell(target, row, column)) [[likely]]
    return true;
  return f.CellOf(target, row, column);
}

}  // namespace

int ExecAssignLocalElement(ExecFrame& f, const ExecNode& n, RValue& result) {
  int32_t row, column;
  if (!TargetCell(f, *n.a, row, column)) return kExecError;
  RVariable& v = f.Local(*n.a);
  double real;
  if (RealValue(f, *n.b, real)) [[likely]] {
    v.id = n.a->id;
    CVariableList::GrowAt(v, row, column).SetReal(real);
    result.SetReal(real);
    return kExecOk;
  }
  if (!f.EvalInto(*n.b, result)) return kExecError;
  v.id = n.a->id;
  CVariableList::GrowAt(v, row, column) = result;
  return kExecOk;
}

namespace {

// The value stored in the target's cell, once the cell is known.
int StoreUnqualified(ExecFrame& f, const ExecNode& n, int32_t row, int32_t column, RValue& result) {
  double real;
  if (RealValue(f, *n.b, real)) [[likely]] {
    f.UnqualifiedElement(*n.a, row, column).SetReal(real);
    result.SetReal(real);
    return kExecOk;
  }
  if (!f.EvalInto(*n.b, result)) return kExecError;
  // Where it goes is decided after the value, which may declare globals.
  f.UnqualifiedElement(*n.a, row, column) = result;
  return kExecOk;
}

// Subscripts that are temporaries (grid[i, j]), read without asking their kind; false
// for anything the general way must judge (it reads them again, which changes nothing).
template <bool kTwo>
bool LocalCell(ExecFrame& f, const ExecNode& n, int32_t& row, int32_t& column) {
  row = kTwo ? f.LocalSubscriptOrNone(*n.b) : 0;
  column = f.LocalSubscriptOrNone(kTwo ? *n.c : *n.b);
  return (row | column) >= 0;
}

template <bool kTwo>
const RValue* EvalUnqualifiedLocalCell(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  int32_t row, column;
  if (!LocalCell<kTwo>(f, n, row, column)) [[unlikely]]
    return EvalUnqualifiedElement(f, n, scratch);
  const RValue* element = f.FindUnqualified(n, row, column);
  if (!element) [[unlikely]]
    return f.Missing(n, IndexOfCell(row, column), scratch, n.pos);
  scratch = *element;
  return &scratch;
}

template <bool kTwo>
RealResult RealUnqualifiedLocalCell(ExecFrame& f, const ExecNode& n) {
  int32_t row, column;
  return LocalCell<kTwo>(f, n, row, column) ? RealOf(f.FindUnqualified(n, row, column)) : kUnknownReal;
}

template <bool kTwo>
int AssignUnqualifiedLocalCell(ExecFrame& f, const ExecNode& n, RValue& result) {
  int32_t row, column;
  if (!LocalCell<kTwo>(f, *n.a, row, column)) [[unlikely]]
    return ExecAssignUnqualified(f, n, result);
  return StoreUnqualified(f, n, row, column, result);
}

// 1 or 2 when every subscript of an element node is a temporary, else 0.
int LocalSubscriptCount(const ExecNode& n) {
  if (!n.b || !ExecFrame::IsLocalSubscript(*n.b)) return 0;
  if (!n.c) return 1;
  return ExecFrame::IsLocalSubscript(*n.c) ? 2 : 0;
}

}  // namespace

int ExecAssignUnqualified(ExecFrame& f, const ExecNode& n, RValue& result) {
  int32_t row, column;
  if (!TargetCell(f, *n.a, row, column)) return kExecError;
  return StoreUnqualified(f, n, row, column, result);
}

ExpressionHandlers UnqualifiedElementHandlers(const ExecNode& n, bool pure) {
  switch (LocalSubscriptCount(n)) {
    case 1: return {EvalUnqualifiedLocalCell<false>, RealUnqualifiedLocalCell<false>};
    case 2: return {EvalUnqualifiedLocalCell<true>, RealUnqualifiedLocalCell<true>};
    default: return {EvalUnqualifiedElement, pure ? RealUnqualifiedElement : nullptr};
  }
}

ExecHandler AssignUnqualifiedHandler(const ExecNode& target) {
  switch (LocalSubscriptCount(target)) {
    case 1: return AssignUnqualifiedLocalCell<false>;
    case 2: return AssignUnqualifiedLocalCell<true>;
    default: return ExecAssignUnqualified;
  }
}

}  // namespace qv
