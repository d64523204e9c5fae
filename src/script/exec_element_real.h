#pragma once
// An element of a variable whose instance is known before running, read on the real
// path: for the element handlers and for the handlers that read one inline.
#include <cstdint>

#include "script/exec_cells.h"
#include "script/exec_frame.h"
#include "script/exec_subscripts.h"

namespace qv {

inline RealResult RealOf(const RValue* v) {
  if (!v || !v->IsReal()) return kUnknownReal;
  return {v->Real(), true};
}

template <class Cells, class Subscripts>
[[gnu::noinline]] RealResult RealElementFound(ExecFrame& f, const ExecNode& n) {
  int32_t row, column;
  return Subscripts::RealCell(f, n, row, column) ? RealOf(Cells::Find(f, n, row, column)) : kUnknownReal;
}

// Without a call on the common path (which spares saving registers), handing anything
// else to RealElementFound, which computes it again from the start.
template <class Cells, class Subscripts>
RealResult RealElement(ExecFrame& f, const ExecNode& n) {
  int32_t row, column;
  if (!Subscripts::RealCell(f, n, row, column)) return kUnknownReal;
  const RValue* element;
  if (!Cells::FindQuickly(f, n, row, column, element)) [[unlikely]]
    return RealElementFound<Cells, Subscripts>(f, n);
  return RealOf(element);
}

// The same as an operand of a specialised handler (exec_operands.h).
template <class Cells, class Subscripts>
struct ElementReal {
  static RealResult Get(ExecFrame& f, const ExecNode& n) { return RealElement<Cells, Subscripts>(f, n); }
};

}  // namespace qv
