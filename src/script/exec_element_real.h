#pragma once
// An element of a variable whose instance is known before running, read on the real
// path: for the element handlers and for the handlers that read one inline.
#include <cstdint>

#include "script/exec_cells.h"
#include "script/exec_frame.h"
#include "script/exec_subscripts.h"
#include "script/exec_unqualified_subscripts.h"
#include "script/script_instance.h"

namespace qv {

inline RealResult RealOf(const RValue* v) {
  if (!v || !v->IsReal()) return kUnknownReal;
  return {v->Real(), true};
}

// The subscripts through their own real handlers, which search for what a hint misses.
template <class Cells>
[[gnu::noinline]] RealResult RealElementFound(ExecFrame& f, const ExecNode& n) {
  int32_t row, column;
  return f.RealCell(n, row, column) ? RealOf(Cells::Find(f, n, row, column)) : kUnknownReal;
}

// An element node's row and column on the real path and its variable, found without a
// call; nullptr where the general way must decide. kTarget: the node is an
// assignment's target, which may have no subscripts (QuickTargetCell).
template <class Cells, class Subscripts>
struct QuickPlace {
  template <bool kTarget = false>
  [[gnu::always_inline]] static RVariable* Locate(ExecFrame& f, const ExecNode& n, int32_t& row, int32_t& column) {
    const bool cell = kTarget ? Subscripts::QuickTargetCell(f, n, row, column) : Subscripts::RealCell(f, n, row, column);
    return cell ? Cells::Variable(f, n) : nullptr;
  }
};
// An array of self with subscripts of self: the list is asked for once, for all three.
template <bool kTwo>
struct QuickPlace<UnqualifiedCells, UnqualifiedSubscripts<kTwo>> {
  template <bool = false>
  [[gnu::always_inline]] static RVariable* Locate(ExecFrame& f, const ExecNode& n, int32_t& row, int32_t& column) {
    const HintedVariables* self_vars = f.SelfVarsFor(n);
    if (!self_vars) [[unlikely]]
      return nullptr;
    const HintedVariables vars = *self_vars;
    return UnqualifiedSubscripts<kTwo>::FastIn(f, vars, n, row, column) ? vars.At(n.id, n.hint) : nullptr;
  }
};

// Without a call on the common path (which spares saving registers), handing anything
// else to RealElementFound, which computes it again from the start.
template <class Cells, class Subscripts>
[[gnu::always_inline]] inline RealResult ReadRealElement(ExecFrame& f, const ExecNode& n) {
  int32_t row, column;
  const RVariable* array = QuickPlace<Cells, Subscripts>::Locate(f, n, row, column);
  if (!array) [[unlikely]]
    return RealElementFound<Cells>(f, n);
  return RealOf(CVariableList::ElementAt(*array, row, column));
}

// The element where it stands, of any kind, else nullptr (subscripts that are not whole
// reals, an element that does not exist): for the handlers that compare elements where
// they stand. The same split as ReadRealElement.
template <class Cells, class Subscripts>
[[gnu::noinline]] const RValue* CellFound(ExecFrame& f, const ExecNode& n) {
  int32_t row, column;
  return Subscripts::RealCell(f, n, row, column) ? Cells::Find(f, n, row, column) : nullptr;
}

// kSearch: where the variable is not found without a call, search for it (else nullptr,
// which spares a handler that makes no other call saving registers).
template <class Cells, class Subscripts, bool kSearch>
[[gnu::always_inline]] inline const RValue* ReadCell(ExecFrame& f, const ExecNode& n) {
  int32_t row, column;
  const RVariable* array = QuickPlace<Cells, Subscripts>::Locate(f, n, row, column);
  if (!array) [[unlikely]]
    return kSearch ? CellFound<Cells, Subscripts>(f, n) : nullptr;
  return CVariableList::ElementAt(*array, row, column);
}

template <class Cells, class Subscripts>
RealResult RealElement(ExecFrame& f, const ExecNode& n) {
  return ReadRealElement<Cells, Subscripts>(f, n);
}

// The same as an operand of a specialised handler (exec_operands.h), read inline.
template <class C, class S>
struct ElementReal {
  using Cells = C;
  using Subscripts = S;
  [[gnu::always_inline]] static RealResult Get(ExecFrame& f, const ExecNode& n) {
    return ReadRealElement<Cells, Subscripts>(f, n);
  }
  static constexpr bool kAlwaysReal = false;
  // The element where it stands, of any kind.
  template <bool kSearch>
  [[gnu::always_inline]] static const RValue* AnyCell(ExecFrame& f, const ExecNode& n) {
    return ReadCell<Cells, Subscripts, kSearch>(f, n);
  }
};

// make.template operator()<ElementReal<Cells, Subscripts>>() for the reader behind an
// element node's real handler, tried in order, else otherwise().
template <class Reader, class... Others, class Make, class Otherwise>
auto WithReaderAmong(const ExecNode& n, Make& make, Otherwise& otherwise) -> decltype(otherwise()) {
  if (n.real == RealElement<typename Reader::Cells, typename Reader::Subscripts>) return make.template operator()<Reader>();
  if constexpr (sizeof...(Others) > 0) {
    return WithReaderAmong<Others...>(n, make, otherwise);
  } else {
    return otherwise();
  }
}

// The same for an element of any place with one of the subscript kinds S, Others.
template <class S, class... Others, class Make, class Otherwise>
auto WithElementAmong(const ExecNode& n, Make& make, Otherwise& otherwise) -> decltype(otherwise()) {
  auto next = [&] {
    if constexpr (sizeof...(Others) > 0) {
      return WithElementAmong<Others...>(n, make, otherwise);
    } else {
      return otherwise();
    }
  };
  return WithReaderAmong<ElementReal<LocalCells, S>, ElementReal<UnqualifiedCells, S>, ElementReal<GlobalCells, S>,
                         ElementReal<SelfCells, S>>(n, make, next);
}

// The elements whose subscripts are temporaries or temporaries plus constants
// (OperandShape::kElement) or sums of them, the elements usual in loops.
template <class Make, class Otherwise>
auto WithInlineElement(const ExecNode& n, Make make, Otherwise otherwise) -> decltype(otherwise()) {
  return WithElementAmong<LocalSubscripts<false>, LocalSubscripts<true>, SumSubscripts<false>, SumSubscripts<true>>(
      n, make, otherwise);
}

// Any pure element of a place known before running, with subscripts of any kind.
template <class Make, class Otherwise>
auto WithPureElement(const ExecNode& n, Make make, Otherwise otherwise) -> decltype(otherwise()) {
  return WithElementAmong<LocalSubscripts<false>, LocalSubscripts<true>, UnqualifiedSubscripts<false>,
                          UnqualifiedSubscripts<true>, SumSubscripts<false>, SumSubscripts<true>, AnySubscripts>(
      n, make, otherwise);
}

// An element of any placed variable whose subscripts are temporaries or temporaries
// plus constants (OperandShape::kElement), read inline by an operator or a condition,
// so that no handler is called on the common path. The place and the count of
// subscripts are asked at run time, which costs less than a call; anything the inline
// path cannot decide goes to the element's own real handler, which starts again.
// Elements whose subscripts include variables of self (UnqualifiedSubscripts) are
// kElement too: those of self's arrays are read inline their own way, the others
// through their handler.
struct PlacedElementReal {
  [[gnu::always_inline]] static RealResult Get(ExecFrame& f, const ExecNode& n) {
    return n.c ? Read<true>(f, n) : Read<false>(f, n);
  }
  template <bool kTwo>
  [[gnu::always_inline]] static RealResult Read(ExecFrame& f, const ExecNode& n) {
    // Each subscript is given up on at once, which keeps the common path short.
    int32_t row = 0;
    if constexpr (kTwo) {
      if (!ExecFrame::IsLocalSubscript(*n.b)) [[unlikely]]
        return ReadOther<kTwo>(f, n);
      row = f.LocalSubscriptOrNone(*n.b);
      if (row < 0) return kUnknownReal;
    }
    const ExecNode& last = kTwo ? *n.c : *n.b;
    if (!ExecFrame::IsLocalSubscript(last)) [[unlikely]]
      return ReadOther<kTwo>(f, n);
    const int32_t column = f.LocalSubscriptOrNone(last);
    if (column < 0) return kUnknownReal;
    const RValue* element;
    if (n.instance == sel::kLocal) [[likely]] {
      element = LocalCells::Find(f, n, row, column);
    } else {
      // Self's variables unless a declared global may take the name; global.NAME the globals'.
      const HintedVariables* vars = n.instance == sel::kGlobal        ? &f.Globals().List().HintedInPlace()
                                    : n.instance == sel::kUnqualified ? f.SelfVarsFor(n)
                                    : f.self_locals                   ? &f.self_locals->HintedInPlace()
                                                                      : nullptr;
      const RVariable* v = vars ? vars->At(n.id, n.hint) : nullptr;
      if (!v) [[unlikely]]
        return n.real(f, n);
      element = CVariableList::ElementAt(*v, row, column);
    }
    return RealOf(element);
  }
  // The usual element of an instance's code, g[i, j] with no var anywhere, inline too.
  template <bool kTwo>
  [[gnu::always_inline]] static RealResult ReadOther(ExecFrame& f, const ExecNode& n) {
    if (n.real == RealElement<UnqualifiedCells, UnqualifiedSubscripts<kTwo>>)
      return ReadRealElement<UnqualifiedCells, UnqualifiedSubscripts<kTwo>>(f, n);
    return n.real(f, n);
  }
};

}  // namespace qv
