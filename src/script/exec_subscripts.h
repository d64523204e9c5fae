#pragma once
// How the element handlers compute an element node's subscripts (b, and c for two) as
// a row and a column: AnySubscripts for any kind, LocalSubscripts where every subscript
// is a temporary, PlainSubscripts for none. Cell computes them either way with the errors; RealCell on the real
// path only; TargetCell and QuickTargetCell the same for an assignment's target. All
// are forced inline: the files that make many handlers of them run out of inlining budget.
#include <cstdint>

#include "script/exec_frame.h"

namespace qv {

// Subscripts of any kind: on the real path when they allow (pure subscripts may be
// computed twice, as nothing happens when they are), else the general way with its errors.
struct AnySubscripts {
  [[gnu::always_inline]] static bool Cell(ExecFrame& f, const ExecNode& n, int32_t& row, int32_t& column) {
    return f.CellOf(n, row, column);
  }
  [[gnu::always_inline]] static bool RealCell(ExecFrame& f, const ExecNode& n, int32_t& row, int32_t& column) {
    return f.RealCell(n, row, column);
  }
  [[gnu::always_inline]] static bool TargetCell(ExecFrame& f, const ExecNode& target, int32_t& row, int32_t& column) {
    if (target.b && f.RealCell(target, row, column)) [[likely]]
      return true;
    return f.CellOf(target, row, column);
  }
  // The real path only; a plain variable (no subscripts) is its element 0.
  [[gnu::always_inline]] static bool QuickTargetCell(ExecFrame& f, const ExecNode& target, int32_t& row,
                                                     int32_t& column) {
    if (target.b) return f.RealCell(target, row, column);
    row = column = 0;
    return true;
  }
};

// No subscripts: a plain variable, its own element 0.
struct PlainSubscripts {
  [[gnu::always_inline]] static bool Cell(ExecFrame&, const ExecNode&, int32_t& row, int32_t& column) {
    row = column = 0;
    return true;
  }
  [[gnu::always_inline]] static bool RealCell(ExecFrame& f, const ExecNode& n, int32_t& row, int32_t& column) {
    return Cell(f, n, row, column);
  }
  [[gnu::always_inline]] static bool TargetCell(ExecFrame& f, const ExecNode& n, int32_t& row, int32_t& column) {
    return Cell(f, n, row, column);
  }
  [[gnu::always_inline]] static bool QuickTargetCell(ExecFrame& f, const ExecNode& n, int32_t& row, int32_t& column) {
    return Cell(f, n, row, column);
  }
};

// Subscripts of pure shapes that Shape::Fast reads inline; what that cannot decide the
// general way computes again with its errors, which changes nothing.
template <class Shape>
struct InlineSubscripts {
  [[gnu::always_inline]] static bool Cell(ExecFrame& f, const ExecNode& n, int32_t& row, int32_t& column) {
    if (Shape::Fast(f, n, row, column)) [[likely]]
      return true;
    return f.CellOf(n, row, column);
  }
  [[gnu::always_inline]] static bool RealCell(ExecFrame& f, const ExecNode& n, int32_t& row, int32_t& column) {
    return Shape::Fast(f, n, row, column);
  }
  [[gnu::always_inline]] static bool TargetCell(ExecFrame& f, const ExecNode& target, int32_t& row, int32_t& column) {
    return Cell(f, target, row, column);
  }
  [[gnu::always_inline]] static bool QuickTargetCell(ExecFrame& f, const ExecNode& target, int32_t& row,
                                                     int32_t& column) {
    return Shape::Fast(f, target, row, column);
  }
};

// Subscripts that are temporaries (grid[i, j]), read without asking their kind.
template <bool kTwo>
struct LocalSubscripts : InlineSubscripts<LocalSubscripts<kTwo>> {
  [[gnu::always_inline]] static bool Fast(ExecFrame& f, const ExecNode& n, int32_t& row, int32_t& column) {
    row = kTwo ? f.LocalSubscriptOrNone(*n.b) : 0;
    column = f.LocalSubscriptOrNone(kTwo ? *n.c : *n.b);
    return (row | column) >= 0;
  }
};

// 1 or 2 when every subscript of an element node is a temporary, else 0.
inline int LocalSubscriptCount(const ExecNode& n) {
  if (!n.b || !ExecFrame::IsLocalSubscript(*n.b)) return 0;
  if (!n.c) return 1;
  return ExecFrame::IsLocalSubscript(*n.c) ? 2 : 0;
}

// Subscripts that are temporaries or sums of them (ExecNode::near_slot kNearSum), at
// least one a sum (grid[i + j, k], a[row - c + n]): read without a call.
template <bool kTwo>
struct SumSubscripts : InlineSubscripts<SumSubscripts<kTwo>> {
  [[gnu::always_inline]] static int32_t OneOrNone(ExecFrame& f, const ExecNode& n) {
    return ExecFrame::IsLocalSubscript(n) ? f.LocalSubscriptOrNone(n) : f.SumSubscriptOrNone(n);
  }
  [[gnu::always_inline]] static bool Fast(ExecFrame& f, const ExecNode& n, int32_t& row, int32_t& column) {
    row = kTwo ? OneOrNone(f, *n.b) : 0;
    column = OneOrNone(f, kTwo ? *n.c : *n.b);
    return (row | column) >= 0;
  }
};

// 1 or 2 when every subscript of an element node is of SumSubscripts' shapes, else 0.
inline int SumSubscriptCount(const ExecNode& n) {
  auto near = [](const ExecNode* s) { return s && (ExecFrame::IsLocalSubscript(*s) || s->near_slot == kNearSum); };
  if (!near(n.b) || (n.c && !near(n.c))) return 0;
  if (n.b->near_slot != kNearSum && (!n.c || n.c->near_slot != kNearSum)) return 0;
  return n.c ? 2 : 1;
}

}  // namespace qv
