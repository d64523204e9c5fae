// Handlers of binary operators: one per operator and operand shapes, with the real
// case inline and everything else (strings, errors, faults) on one shared slow path.
// A node whose operands are both pure gets a real path and evaluates through it.
#include "script/compare_texts.h"
#include "script/exec_element_comparison.h"
#include "script/exec_element_real.h"
#include "script/exec_frame.h"
#include "script/exec_handlers.h"
#include "script/exec_real_ops.h"
#include "script/operators.h"
#include "script/token_kinds.h"

namespace qv {

namespace {

// Both operands are evaluated before this; errors point at the right operand.
[[gnu::noinline]] const RValue* BinarySlow(ExecFrame& f, const ExecNode& n, const RValue& l, const RValue& r,
                                           RValue& scratch) {
  if (l.IsReal() && r.IsReal()) {
    double out;
    if (const char* error = ApplyRealBinary(n.id, l.Real(), r.Real(), out)) return f.FailValue(n.b->pos, error);
    scratch.SetReal(out);
    return &scratch;
  }
  // Two strings compared where they stand, without the general operator's copy.
  if (l.IsString() && r.IsString() && IsComparisonOperator(n.id)) {
    scratch.SetReal(CompareStrings(n.id, l.Str(), r.Str()));
    return &scratch;
  }
  // Either operand may be scratch itself, so the result is made before it is stored.
  RValue out;
  if (JoinsStrings(n.id, l, r)) {
    out = RValue::Concat(l.Str(), r.Str());
  } else {
    out = l;
    if (const char* error = ApplyBinary(n.id, out, r)) return f.FailValue(n.b->pos, error);
  }
  scratch = std::move(out);
  return &scratch;
}

template <int32_t Op, class L, class R>
const RValue* Binary(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  RValue left_scratch;
  const RValue* l = L::Fetch(f, *n.a, left_scratch);
  if (!l) [[unlikely]]
    return nullptr;
  // The right operand may use scratch: the result is only written after reading it.
  const RValue* r = R::Fetch(f, *n.b, scratch);
  if (!r) [[unlikely]]
    return nullptr;
  if ((L::kAlwaysReal || l->IsReal()) && (R::kAlwaysReal || r->IsReal())) {
    double out;
    if (FastRealOp<Op>(l->Real(), r->Real(), out)) [[likely]] {
      scratch.SetReal(out);
      return &scratch;
    }
  }
  return BinarySlow(f, n, *l, *r, scratch);
}

// Operand readers that can give a comparison's operand in place as any value.
template <class R>
concept ReadsInPlace = requires(ExecFrame& f, const ExecNode& n) { R::Peek(f, n); };

// Two strings on the real path of a comparison (name == other): the answer is a real.
template <int32_t Op, class L, class R>
[[gnu::noinline]] RealResult TextsCompared(ExecFrame& f, const ExecNode& n) {
  const RValue* l = L::Peek(f, *n.a);
  const RValue* r = l && l->IsString() ? R::Peek(f, *n.b) : nullptr;
  if (!r || !r->IsString()) return kUnknownReal;
  return {CompareTexts<Op>(l->Str(), r->Str()), true};
}

// Operators without an inline path (Op 0) compute out of line; they may fault, but
// only where the general way, reaching the same operation with the same operands,
// would fault too.
template <int32_t Op, class L, class R>
RealResult RealBinary(ExecFrame& f, const ExecNode& n) {
  RealResult l = L::Get(f, *n.a);
  if (!l.known) {
    if constexpr (kComparesTexts<Op> && ReadsInPlace<L> && ReadsInPlace<R>) return TextsCompared<Op, L, R>(f, n);
    return kUnknownReal;
  }
  RealResult r = R::Get(f, *n.b);
  if (!r.known) return kUnknownReal;
  RealResult out{0.0, false};
  if constexpr (Op != 0) {
    out.known = FastRealOp<Op>(l.value, r.value, out.value);
  } else {
    out.known = ApplyRealBinary(n.id, l.value, r.value, out.value) == nullptr;
  }
  return out;
}

const RValue* PureBinaryThroughNode(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  RealResult out = n.real(f, n);
  if (out.known) [[likely]] {
    scratch.SetReal(out.value);
    return &scratch;
  }
  return Binary<0, AnyOperand, AnyOperand>(f, n, scratch);
}

template <int32_t Op, class L, class R>
ExpressionHandlers PureWith() {
  return {PureBinary<RealBinary<Op, L, R>>, RealBinary<Op, L, R>};
}

template <int32_t Op, class L>
ExpressionHandlers PureWithRight(OperandShape right) {
  switch (right) {
    case OperandShape::kLocal: return PureWith<Op, L, LocalReal>();
    case OperandShape::kRealConstant: return PureWith<Op, L, ConstantReal>();
    case OperandShape::kField: return PureWith<Op, L, FieldReal>();
    case OperandShape::kUnqualified: return PureWith<Op, L, UnqualifiedReal>();
    case OperandShape::kArgument: return PureWith<Op, L, ArgumentReal>();
    case OperandShape::kElement: return PureWith<Op, L, PlacedElementReal>();
    default: return PureWith<Op, L, PureReal>();
  }
}

template <int32_t Op, class L>
ExpressionHandlers GeneralWithRight(OperandShape right) {
  switch (right) {
    case OperandShape::kLocal: return {Binary<Op, L, LocalOperand>, nullptr};
    case OperandShape::kRealConstant: return {Binary<Op, L, RealConstantOperand>, nullptr};
    default: return {Binary<Op, L, AnyOperand>, nullptr};
  }
}

template <int32_t Op>
ExpressionHandlers WithShapes(OperandShape left, OperandShape right) {
  // Bit operators on pure operands have handlers of their own (PureBitHandlers).
  if constexpr (!IsBitOperator(Op)) {
    if (left != OperandShape::kAny && right != OperandShape::kAny) {
      switch (left) {
        case OperandShape::kArgument: return PureWithRight<Op, ArgumentReal>(right);
        case OperandShape::kLocal: return PureWithRight<Op, LocalReal>(right);
        case OperandShape::kRealConstant: return PureWithRight<Op, ConstantReal>(right);
        case OperandShape::kField: return PureWithRight<Op, FieldReal>(right);
        case OperandShape::kUnqualified: return PureWithRight<Op, UnqualifiedReal>(right);
        case OperandShape::kElement: return PureWithRight<Op, PlacedElementReal>(right);
        default: return PureWithRight<Op, PureReal>(right);
      }
    }
  }
  switch (left) {
    case OperandShape::kLocal: return GeneralWithRight<Op, LocalOperand>(right);
    case OperandShape::kRealConstant: return GeneralWithRight<Op, RealConstantOperand>(right);
    default: return GeneralWithRight<Op, AnyOperand>(right);
  }
}

ExpressionHandlers ShapedHandlers(int32_t op, OperandShape left, OperandShape right) {
  return WithOperator(op, [&]<int32_t Op>() { return WithShapes<Op>(left, right); });
}

OperandShape WithoutWhole(OperandShape shape) {
  if (shape == OperandShape::kWholeConstant) return OperandShape::kRealConstant;
  return shape == OperandShape::kWhole ? OperandShape::kPure : shape;
}

template <class C>
RealResult RealComparison(ExecFrame& f, const ExecNode& n) {
  const int truth = C::template Truth<true>(f, n);
  if (truth == kComparisonUnknown) [[unlikely]]
    return kUnknownReal;
  return {static_cast<double>(truth), true};
}

}  // namespace

ExpressionHandlers ElementComparisonHandlers(const ExecNode& n) {
  // Their values are seldom asked for (conditions ask their truth): one handler for all.
  return WithElementComparison(
      n, []<class C>() -> ExpressionHandlers { return {PureBinaryThroughNode, RealComparison<C>}; },
      []() -> ExpressionHandlers { return {nullptr, nullptr}; });
}

const RValue* EvalBinary(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  return Binary<0, AnyOperand, AnyOperand>(f, n, scratch);
}

ExpressionHandlers BinaryHandlers(int32_t op, OperandShape left, OperandShape right) {
  const bool pure = left != OperandShape::kAny && right != OperandShape::kAny;
  if (pure && IsBitOperator(op)) return PureBitHandlers(op, left, right);
  ExpressionHandlers handlers = ShapedHandlers(op, WithoutWhole(left), WithoutWhole(right));
  if (pure && HasWholeArithmetic(op)) handlers.whole = WholeArithmeticHandler(op, left, right);
  return handlers;
}

}  // namespace qv
