// Comparisons of a value with a string constant (name == "door", c != "o", s < "m"):
// the texts are compared where they stand, without the general operator's copies.
// Where the value is a temporary, an argument, an unqualified variable or an element
// read inline, the real path answers too, so a condition on it needs no value at all.
#include <string_view>

#include "script/compare_texts.h"
#include "script/exec_element_real.h"
#include "script/exec_frame.h"
#include "script/exec_handlers.h"
#include "script/operators.h"
#include "script/token_kinds.h"

namespace qv {

namespace {

bool IsStringConstant(const ExecNode& n) { return n.eval == EvalConstant && n.value.IsString(); }

template <int32_t Op, bool kConstantLeft>
double CompareWithConstant(const ExecNode& n, const RValue& value) {
  return kConstantLeft ? CompareTexts<Op>(n.a->value.Str(), value.Str())
                       : CompareTexts<Op>(value.Str(), n.b->value.Str());
}

template <int32_t Op, bool kConstantLeft>
const RValue* EvalTextComparison(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  const ExecNode& operand = kConstantLeft ? *n.b : *n.a;
  const RValue* value = operand.eval(f, operand, scratch);
  if (!value) [[unlikely]]
    return nullptr;
  if (value->IsString()) [[likely]] {
    double out = CompareWithConstant<Op, kConstantLeft>(n, *value);
    scratch.SetReal(out);
    return &scratch;
  }
  // A real against a string: the general operator has the message.
  RValue out = kConstantLeft ? n.a->value : *value;
  if (const char* error = ApplyBinary(n.id, out, kConstantLeft ? *value : n.b->value))
    return f.FailValue(n.b->pos, error);
  scratch = std::move(out);
  return &scratch;
}

// The operand's value in place, or nullptr where its own handler must decide: the
// readers' Peek, and an element read inline (WithInlineElement), E its reader.
template <class E>
struct ElementText {
  static const RValue* Peek(ExecFrame& f, const ExecNode& n) { return E::template AnyCell<true>(f, n); }
};

template <int32_t Op, bool kConstantLeft, class Text>
RealResult RealTextComparison(ExecFrame& f, const ExecNode& n) {
  const RValue* value = Text::Peek(f, kConstantLeft ? *n.b : *n.a);
  if (!value || !value->IsString()) return kUnknownReal;
  return {CompareWithConstant<Op, kConstantLeft>(n, *value), true};
}

template <int32_t Op, bool kConstantLeft>
ExpressionHandlers WithOperand(const ExecNode& operand) {
  EvalHandler eval = EvalTextComparison<Op, kConstantLeft>;
  if (operand.eval == EvalLocal) return {eval, RealTextComparison<Op, kConstantLeft, LocalReal>};
  if (operand.eval == EvalArgument) return {eval, RealTextComparison<Op, kConstantLeft, ArgumentReal>};
  if (operand.eval == EvalUnqualified && operand.real == RealUnqualified)
    return {eval, RealTextComparison<Op, kConstantLeft, UnqualifiedReal>};
  return WithInlineElement(
      operand,
      [&]<class E>() -> ExpressionHandlers { return {eval, RealTextComparison<Op, kConstantLeft, ElementText<E>>}; },
      [&]() -> ExpressionHandlers { return {eval, nullptr}; });
}

template <int32_t Op>
ExpressionHandlers WithSides(const ExecNode& left, const ExecNode& right) {
  return IsStringConstant(right) ? WithOperand<Op, false>(left) : WithOperand<Op, true>(right);
}

}  // namespace

ExpressionHandlers TextComparisonHandlers(int32_t op, const ExecNode& left, const ExecNode& right) {
  if (IsStringConstant(left) == IsStringConstant(right)) return {nullptr, nullptr};
  return WithComparison(
      op, [&]<class C>() { return WithSides<C::kOp>(left, right); },
      [] { return ExpressionHandlers{nullptr, nullptr}; });
}

}  // namespace qv
