#pragma once
// An element of a variable whose instance is known before running, read on the real
// path: for the element handlers and for the handlers that read one inline.
#include <cstdint>

#include "script/exec_cells.h"
#include "script/exec_frame.h"
#include "script/exec_subscripts.h"
#include "script/script_instance.h"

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
[[gnu::always_inline]] inline RealResult ReadRealElement(ExecFrame& f, const ExecNode& n) {
  int32_t row, column;
  if (!Subscripts::RealCell(f, n, row, column)) return kUnknownReal;
  const RValue* element;
  if (!Cells::FindQuickly(f, n, row, column, element)) [[unlikely]]
    return RealElementFound<Cells, Subscripts>(f, n);
  return RealOf(element);
}

template <class Cells, class Subscripts>
RealResult RealElement(ExecFrame& f, const ExecNode& n) {
  return ReadRealElement<Cells, Subscripts>(f, n);
}

// The same as an operand of a specialised handler (exec_operands.h), read inline.
template <class Cells, class Subscripts>
struct ElementReal {
  [[gnu::always_inline]] static RealResult Get(ExecFrame& f, const ExecNode& n) {
    return ReadRealElement<Cells, Subscripts>(f, n);
  }
};

// An element of any placed variable whose subscripts are temporaries or temporaries
// plus constants (OperandShape::kElement), read inline by an operator or a condition,
// so that no handler is called on the common path. The place and the count of
// subscripts are asked at run time, which costs less than a call; anything the inline
// path cannot decide goes to the element's own real handler, which starts again.
struct PlacedElementReal {
  [[gnu::always_inline]] static RealResult Get(ExecFrame& f, const ExecNode& n) {
    return n.c ? Read<true>(f, n) : Read<false>(f, n);
  }
  template <bool kTwo>
  [[gnu::always_inline]] static RealResult Read(ExecFrame& f, const ExecNode& n) {
    // Each subscript is given up on at once, which keeps the common path short.
    int32_t row = 0;
    if constexpr (kTwo) {
      row = f.LocalSubscriptOrNone(*n.b);
      if (row < 0) return kUnknownReal;
    }
    const int32_t column = f.LocalSubscriptOrNone(kTwo ? *n.c : *n.b);
    if (column < 0) return kUnknownReal;
    const RValue* element;
    if (n.instance == sel::kLocal) [[likely]] {
      element = LocalCells::Find(f, n, row, column);
    } else {
      // Self's list unless a declared global may take the name; global.NAME the globals'.
      const CVariableList* list = n.instance == sel::kGlobal ? &f.Globals().List()
                                  : n.instance == sel::kUnqualified ? f.SelfListFor(n)
                                                                    : f.self_locals;
      if (!list || !list->FindAtHinted(n.id, row, column, n.hint, element)) [[unlikely]]
        return n.real(f, n);
    }
    return RealOf(element);
  }
};

}  // namespace qv
