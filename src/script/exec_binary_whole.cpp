// The whole path of operators (ExecNode::whole): bit operators on pure operands take
// their operands as integers, from a nested operator without the detour through a
// real, and + - * div mod pass theirs on exactly where integers give the real result.
#include "script/exec_element_real.h"
#include "script/exec_frame.h"
#include "script/exec_handlers.h"
#include "script/exec_real_ops.h"
#include "script/token_kinds.h"

namespace qv {

namespace {

constexpr int64_t kExactLimit = int64_t{1} << 53;

// Integers a double holds exactly, whatever their neighbours.
[[gnu::always_inline]] inline bool WithinExact(int64_t v) { return v >= -kExactLimit && v <= kExactLimit; }

// An operand read on the real path, as the integer the real path's bit operators take.
template <class R>
struct WholeOf {
  [[gnu::always_inline]] static WholeResult Get(ExecFrame& f, const ExecNode& n) {
    RealResult r = R::Get(f, n);
    int64_t whole;
    if (r.known && TryWholeInt64(r.value, whole)) [[likely]]
      return {whole, true};
    return kUnknownWhole;
  }
};

// An operator with a whole path; beyond 2^53 its real may be rounded, and the integer is
// taken from that real as any other operand's.
struct NestedWhole {
  [[gnu::always_inline]] static WholeResult Get(ExecFrame& f, const ExecNode& n) {
    WholeResult w = n.whole(f, n);
    if (!w.known || WithinExact(w.value)) [[likely]]
      return w;
    int64_t whole;
    if (TryWholeInt64(static_cast<double>(w.value), whole)) return {whole, true};
    return kUnknownWhole;
  }
};

// A real constant known to be a whole number inside 64 bits.
struct WholeConstant {
  [[gnu::always_inline]] static WholeResult Get(ExecFrame&, const ExecNode& n) { return {n.whole_constant, true}; }
};

template <class Make>
decltype(auto) WithWholeOperand(OperandShape shape, Make&& make) {
  switch (shape) {
    case OperandShape::kLocal: return make.template operator()<WholeOf<LocalReal>>();
    case OperandShape::kWholeConstant: return make.template operator()<WholeConstant>();
    case OperandShape::kField: return make.template operator()<WholeOf<FieldReal>>();
    case OperandShape::kUnqualified: return make.template operator()<WholeOf<UnqualifiedReal>>();
    case OperandShape::kArgument: return make.template operator()<WholeOf<ArgumentReal>>();
    case OperandShape::kElement: return make.template operator()<WholeOf<PlacedElementReal>>();
    case OperandShape::kWhole: return make.template operator()<NestedWhole>();
    // Other constants, and pure operands of any other shape.
    default: return make.template operator()<WholeOf<PureReal>>();
  }
}

template <int32_t Op, class L, class R>
WholeResult WholeBitOperator(ExecFrame& f, const ExecNode& n) {
  WholeResult l = L::Get(f, *n.a);
  if (!l.known) [[unlikely]]
    return kUnknownWhole;
  WholeResult r = R::Get(f, *n.b);
  if (!r.known) [[unlikely]]
    return kUnknownWhole;
  return {WholeBits<Op>(l.value, r.value), true};
}

template <int32_t Op, class L, class R>
RealResult RealBitOperator(ExecFrame& f, const ExecNode& n) {
  WholeResult w = WholeBitOperator<Op, L, R>(f, n);
  return {static_cast<double>(w.value), w.known};
}

template <int32_t Op>
ExpressionHandlers BitHandlersOf(OperandShape left, OperandShape right) {
  return WithWholeOperand(left, [&]<class L>() {
    return WithWholeOperand(right, [&]<class R>() -> ExpressionHandlers {
      return {PureBinary<RealBitOperator<Op, L, R>>, RealBitOperator<Op, L, R>, WholeBitOperator<Op, L, R>};
    });
  });
}

// The integer result where it is the real one exactly: a sum, difference or product
// that a double holds, and (below 2^53, where the real quotient truncates to the integer
// one and the remainder is exact) a quotient or remainder.
template <int32_t Op>
[[gnu::always_inline]] inline bool ExactWhole(int64_t a, int64_t b, int64_t& out) {
  if constexpr (Op == tok::kPlus) {
    return !__builtin_add_overflow(a, b, &out) && WithinExact(out);
  } else if constexpr (Op == tok::kMinus) {
    return !__builtin_sub_overflow(a, b, &out) && WithinExact(out);
  } else if constexpr (Op == tok::kTimes) {
    return !__builtin_mul_overflow(a, b, &out) && WithinExact(out);
  } else {
    static_assert(Op == tok::kDiv || Op == tok::kMod);
    if (b == 0 || a <= -kExactLimit || a >= kExactLimit) return false;
    out = Op == tok::kDiv ? a / b : a % b;
    return true;
  }
}

// Only reached from a bit operator, where the sign of a zero no longer matters.
template <int32_t Op, class L, class R>
WholeResult WholeArithmetic(ExecFrame& f, const ExecNode& n) {
  WholeResult l = L::Get(f, *n.a);
  if (l.known) [[likely]] {
    WholeResult r = R::Get(f, *n.b);
    int64_t out;
    if (r.known && ExactWhole<Op>(l.value, r.value, out)) [[likely]]
      return {out, true};
  }
  // Operands that are not whole numbers (x * 0.5) and rounded results: the real path decides.
  RealResult v = n.real(f, n);
  int64_t whole;
  if (v.known && TryWholeInt64(v.value, whole)) return {whole, true};
  return kUnknownWhole;
}

template <int32_t Op>
WholeHandler WholeArithmeticOf(OperandShape left, OperandShape right) {
  return WithWholeOperand(left, [&]<class L>() {
    return WithWholeOperand(right, [&]<class R>() -> WholeHandler { return WholeArithmetic<Op, L, R>; });
  });
}

}  // namespace

ExpressionHandlers PureBitHandlers(int32_t op, OperandShape left, OperandShape right) {
  return WithOperator(op, [&]<int32_t Op>() -> ExpressionHandlers {
    if constexpr (IsBitOperator(Op)) {
      return BitHandlersOf<Op>(left, right);
    } else {
      return {nullptr, nullptr};
    }
  });
}

WholeHandler WholeArithmeticHandler(int32_t op, OperandShape left, OperandShape right) {
  return WithOperator(op, [&]<int32_t Op>() -> WholeHandler {
    if constexpr (HasWholeArithmetic(Op)) {
      return WholeArithmeticOf<Op>(left, right);
    } else {
      return nullptr;
    }
  });
}

}  // namespace qv
