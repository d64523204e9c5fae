#pragma once
// Comparisons of an element read inline with a real constant, a temporary, a variable
// of self named alone or another such element of the same place (a[j] > a[j + 1],
// grid[i, j] == 0, a[i] < best), for the conditions and the operators. Reals are
// decided by their difference, left minus right, against the node's low and high
// (ComparisonBounds), so that one reader pair serves every comparison operator; two
// strings (words[j] > key) by their byte order, as the general operator does.
#include <type_traits>

#include "script/exec_element_real.h"
#include "script/exec_handlers.h"
#include "script/exec_real_ops.h"
#include "script/operators.h"
#include "script/token_kinds.h"

namespace qv {

// 1 or 0, or kComparisonUnknown where the general way must decide (nothing has
// happened then: every operand is pure).
inline constexpr int kComparisonUnknown = -1;

// != holds outside its bounds, every other comparison inside them; NaN holds neither.
template <bool kOutside>
[[gnu::always_inline]] inline int DifferenceTruth(const ExecNode& c, double difference) {
  if constexpr (kOutside) {
    return difference < c.low || difference > c.high ? 1 : 0;
  } else {
    return difference >= c.low && difference <= c.high ? 1 : 0;
  }
}

// Two operands that are not both reals: two strings by their byte order; a string
// against a real is left to the general way, which has the message.
[[gnu::noinline]] inline int TextsTruth(const ExecNode& c, const RValue& l, const RValue& r) {
  if (!l.IsString() || !r.IsString()) return kComparisonUnknown;
  return CompareStrings(c.id, l.Str(), r.Str()) != 0 ? 1 : 0;
}

// Readers whose cell is a real by construction need no test of its kind.
template <class Reader>
[[gnu::always_inline]] inline bool HoldsReal(const RValue& v) {
  return Reader::kAlwaysReal || v.IsReal();
}

// Texts are compared only where calls are made anyway (kSearch): a call kept out of
// the inline path keeps it free of saved registers.
template <class L, class R, bool kOutside, bool kSearch>
[[gnu::always_inline]] inline int ValuesTruth(const ExecNode& c, const RValue& l, const RValue& r) {
  if (HoldsReal<L>(l) && HoldsReal<R>(r)) [[likely]]
    return DifferenceTruth<kOutside>(c, l.Real() - r.Real());
  if constexpr (kSearch) return TextsTruth(c, l, r);
  return kComparisonUnknown;
}

// The operands other than elements, as the value where it stands, of any kind, else
// nullptr (ElementReal::AnyCell for elements): a pointer tests faster than a result
// and a flag.
struct LocalCell {
  static constexpr bool kAlwaysReal = false;
  template <bool>
  [[gnu::always_inline]] static const RValue* AnyCell(ExecFrame& f, const ExecNode& n) {
    return LocalReal::Peek(f, n);
  }
};
// A user variable of self named alone, searched for out of line.
[[gnu::noinline]] inline const RValue* UnqualifiedCellSearched(ExecFrame& f, const ExecNode& n) {
  return f.FindUnqualified(n, 0, 0);
}
struct UnqualifiedCell {
  static constexpr bool kAlwaysReal = false;
  template <bool kSearch>
  [[gnu::always_inline]] static const RValue* AnyCell(ExecFrame& f, const ExecNode& n) {
    const RValue* v = f.HintedUnqualified(n);
    if (!v) [[unlikely]]
      return kSearch ? UnqualifiedCellSearched(f, n) : nullptr;
    return v;
  }
};
// Only real constants are read so.
struct ConstantCell {
  static constexpr bool kAlwaysReal = true;
  template <bool>
  [[gnu::always_inline]] static const RValue* AnyCell(ExecFrame&, const ExecNode& n) { return &n.value; }
};

// Operands through their readers; reading is pure, so the right is read whatever the
// left holds. kSearch as for ReadCell.
template <class L, class R, bool kOutside>
struct ReadComparison {
  template <bool kSearch>
  [[gnu::always_inline]] static int Truth(ExecFrame& f, const ExecNode& c) {
    const RValue* l = L::template AnyCell<kSearch>(f, *c.a);
    if (!l) [[unlikely]]
      return kComparisonUnknown;
    const RValue* r = R::template AnyCell<kSearch>(f, *c.b);
    if (!r) [[unlikely]]
      return kComparisonUnknown;
    return ValuesTruth<L, R, kOutside, kSearch>(c, *l, *r);
  }
};

// Two elements of one variable (a[j] and a[j + 1]): the variable is found once. Where
// it is not found without a call, each element is searched for on its own (kSearch).
template <class Cells, class Subscripts, bool kOutside>
struct SameArrayComparison {
  using Element = ElementReal<Cells, Subscripts>;
  [[gnu::always_inline]] static const RValue* CellOf(ExecFrame& f, const ExecNode& n, const RVariable& array) {
    int32_t row, column;
    if (!Subscripts::RealCell(f, n, row, column)) return nullptr;
    return CVariableList::ElementAt(array, row, column);
  }
  template <bool kSearch>
  [[gnu::always_inline]] static int Truth(ExecFrame& f, const ExecNode& c) {
    const RVariable* array = Cells::Variable(f, *c.a);
    if (!array) [[unlikely]] {
      if constexpr (kSearch) return ReadComparison<Element, Element, kOutside>::template Truth<true>(f, c);
      return kComparisonUnknown;
    }
    const RValue* l = CellOf(f, *c.a, *array);
    if (!l) [[unlikely]]
      return kComparisonUnknown;
    const RValue* r = CellOf(f, *c.b, *array);
    if (!r) [[unlikely]]
      return kComparisonUnknown;
    return ValuesTruth<Element, Element, kOutside, kSearch>(c, *l, *r);
  }
};

inline bool IsRealConstantNode(const ExecNode& n) { return n.eval == EvalConstant && n.value.IsReal(); }

// make.template operator()<C>() for the comparison C that reads the operands of the
// comparison node c, when one is an element read inline (WithInlineElement) and the
// other a real constant, a temporary, a variable of self named alone or an element of
// the same place with as many subscripts; otherwise() for any other node.
template <class Make, class Otherwise>
auto WithElementComparison(const ExecNode& c, Make make, Otherwise otherwise) -> decltype(otherwise()) {
  double low, high;
  if (c.kind != tok::kBinary || !ComparisonBounds(c.id, low, high)) return otherwise();
  // != and the others.
  auto test = [&]<class Outside, class Inside>() {
    return c.id == tok::kNotEqual ? make.template operator()<Outside>() : make.template operator()<Inside>();
  };
  auto read = [&]<class L, class R>() {
    return test.template operator()<ReadComparison<L, R, true>, ReadComparison<L, R, false>>();
  };
  // The other operand when it is not an element.
  auto with_other = [&]<class E, bool kElementLeft>(const ExecNode& other) {
    if (IsRealConstantNode(other)) {
      if constexpr (kElementLeft) return read.template operator()<E, ConstantCell>();
      else return read.template operator()<ConstantCell, E>();
    }
    if (other.eval == EvalLocal) {
      if constexpr (kElementLeft) return read.template operator()<E, LocalCell>();
      else return read.template operator()<LocalCell, E>();
    }
    if (other.real == RealUnqualified) {
      if constexpr (kElementLeft) return read.template operator()<E, UnqualifiedCell>();
      else return read.template operator()<UnqualifiedCell, E>();
    }
    return otherwise();
  };
  return WithInlineElement(
      *c.a,
      [&]<class L>() {
        return WithInlineElement(
            *c.b,
            [&]<class R>() {
              if constexpr (std::is_same_v<L, R>) {
                using Cells = typename L::Cells;
                using Subscripts = typename L::Subscripts;
                if (c.a->id == c.b->id)
                  return test.template operator()<SameArrayComparison<Cells, Subscripts, true>,
                                                  SameArrayComparison<Cells, Subscripts, false>>();
                return read.template operator()<L, R>();
              } else {
                return otherwise();
              }
            },
            [&] { return with_other.template operator()<L, true>(*c.b); });
      },
      [&] {
        return WithInlineElement(
            *c.b, [&]<class R>() { return with_other.template operator()<R, false>(*c.a); }, otherwise);
      });
}

}  // namespace qv
