#pragma once
// The handlers of lowered nodes, as the lowering picks them. Node conventions (which
// of a, b, c, d and list hold what) are given with each group.
#include <cstdint>

#include "script/exec_node.h"
#include "script/exec_operands.h"

namespace qv {

struct ExecFrame;

// ---- expressions ----
struct ExpressionHandlers {
  EvalHandler eval;
  RealHandler real;  // nullptr for expressions that are not pure
  WholeHandler whole = nullptr;
};

// Constants: value.
const RValue* EvalConstant(ExecFrame& f, const ExecNode& n, RValue& scratch);
RealResult RealConstant(ExecFrame& f, const ExecNode& n);
// Variables: id, instance (the selector when known), slot (temporaries), pos; with
// subscripts a = the instance expression (null when fixed), b and c = the subscripts.
const RValue* EvalLocal(ExecFrame& f, const ExecNode& n, RValue& scratch);
RealResult RealLocal(ExecFrame& f, const ExecNode& n);
// Elements whose variable is found without evaluating an instance (exec_cells.h), with
// handlers specialised when their subscripts are temporaries; `pure` when the
// subscripts are.
enum class ElementPlace { kLocal, kUnqualified, kGlobal, kSelf };
ExpressionHandlers ElementHandlers(ElementPlace place, const ExecNode& n, bool pure);
// Whether a node is such an element with temporaries or variables of self (alone or
// plus constants) or real constants as subscripts, which operators and conditions read
// inline (OperandShape::kElement).
bool IsPlacedElementReadInline(const ExecNode& n);
const RValue* EvalBuiltinOfSelf(ExecFrame& f, const ExecNode& n, RValue& scratch);
// Those that are real fields of the instance (field, field_host), read in place.
const RValue* EvalFieldOfSelf(ExecFrame& f, const ExecNode& n, RValue& scratch);
RealResult RealFieldOfSelf(ExecFrame& f, const ExecNode& n);
// The others whose getter gives a real (get_real), alone or with pure subscripts.
RealResult RealBuiltinOfSelf(ExecFrame& f, const ExecNode& n);
RealResult RealBuiltinElementOfSelf(ExecFrame& f, const ExecNode& n);
// global.NAME.
const RValue* EvalGlobal(ExecFrame& f, const ExecNode& n, RValue& scratch);
RealResult RealGlobal(ExecFrame& f, const ExecNode& n);
// argument0..argument15: slot = the argument slot.
const RValue* EvalArgument(ExecFrame& f, const ExecNode& n, RValue& scratch);
RealResult RealArgument(ExecFrame& f, const ExecNode& n);
// argument[i] of self (any instance has the same slots): b = the subscript.
const RValue* EvalArgumentElement(ExecFrame& f, const ExecNode& n, RValue& scratch);
RealResult RealArgumentElement(ExecFrame& f, const ExecNode& n);
const RValue* EvalUnqualified(ExecFrame& f, const ExecNode& n, RValue& scratch);
RealResult RealUnqualified(ExecFrame& f, const ExecNode& n);
const RValue* EvalSimpleVariable(ExecFrame& f, const ExecNode& n, RValue& scratch);
// other.NAME, obj.NAME and the like read as reals in place (field: see RealField).
RealResult RealSimpleVariable(ExecFrame& f, const ExecNode& n);
// The same for a target read from a variable (inst.NAME), evaluated once either way.
RealResult RealTargetVariable(ExecFrame& f, const ExecNode& n);
const RValue* EvalVariable(ExecFrame& f, const ExecNode& n, RValue& scratch);
// Anything else where an expression belongs.
const RValue* EvalNotAnExpression(ExecFrame& f, const ExecNode& n, RValue& scratch);
// Operators: id = operator, a = operand (or left), b = right.
ExpressionHandlers UnaryHandlers(int32_t op, OperandShape operand);
// An operand with a whole path (ExecNode::whole) has the shape kWhole here.
ExpressionHandlers BinaryHandlers(int32_t op, OperandShape left, OperandShape right);
// Any binary operator the general way.
const RValue* EvalBinary(ExecFrame& f, const ExecNode& n, RValue& scratch);
// A pure operator's value by its real path, or the general way where that does not decide.
template <RealHandler Real>
const RValue* PureBinary(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  RealResult out = Real(f, n);
  if (out.known) [[likely]] {
    scratch.SetReal(out.value);
    return &scratch;
  }
  return EvalBinary(f, n, scratch);
}
// The handlers of a bit operator on pure operands, and the whole path of + - * div mod
// (exec_binary_whole.cpp).
ExpressionHandlers PureBitHandlers(int32_t op, OperandShape left, OperandShape right);
WholeHandler WholeArithmeticHandler(int32_t op, OperandShape left, OperandShape right);
// A comparison of which one operand is a string constant; both nullptr for any other
// operator or shape (exec_text_comparisons.cpp).
ExpressionHandlers TextComparisonHandlers(int32_t op, const ExecNode& left, const ExecNode& right);
// A comparison of an element read inline with a real constant, a temporary, a variable
// of self named alone or an element of the same place (exec_element_comparison.h),
// given the node with its operands, operator, low and high; both nullptr for any other.
ExpressionHandlers ElementComparisonHandlers(const ExecNode& n);
// Calls: id = function id, list = arguments.
EvalHandler CallHandler(int32_t function_id, int32_t argc);
// Calls of pure built-ins (FunctionSpec::purity); with a real path when `real` and
// every argument is pure or a constant.
ExpressionHandlers PureCallHandlers(const ExecNode& n, bool real);
// Calls of scripts, made for their count of arguments (interpreter.cpp).
EvalHandler ScriptCallHandler(int32_t argc);

// ---- statements ----
// A statement's handler and, for a statement with a quick round of its own, the
// counting loop that runs it as its body (ExecNode::counting_loop).
struct StatementHandlers {
  ExecHandler exec;
  CountingLoopOf counting_loop = nullptr;
};
// Assignments: id = assignment operator, a = target variable, b = value.
int ExecAssign(ExecFrame& f, const ExecNode& n, RValue& result);
int ExecCompoundAssign(ExecFrame& f, const ExecNode& n, RValue& result);
int ExecAssignLocal(ExecFrame& f, const ExecNode& n, RValue& result);
// x = value by the value's shape.
ExecHandler AssignLocalHandler(OperandShape value, const ExecNode& node);
// `node` is the value, when known, for a value read inline.
StatementHandlers CompoundLocalAssignHandler(int32_t op, OperandShape value, const ExecNode* node = nullptr);
// Whether a statement adds a real constant to a temporary (i += 1).
bool IsLocalIncrement(const ExecNode& n);
// What `v += c` or `v -= c` adds to v, a user variable of self without subscripts
// changed in place; 0 for any other statement (a step of 0 is left to the general for).
double UnqualifiedStepOrZero(const ExecNode& n);
// `target = value` and `target op= value` for a lowered element target of a place, or a
// plain unqualified target.
StatementHandlers AssignElementHandler(ElementPlace place, const ExecNode& target, const ExecNode& value);
ExecHandler CompoundElementHandler(ElementPlace place, int32_t op, const ExecNode& target, OperandShape value);
// Built-in variables of self, the compound ones for a field read in place.
int ExecAssignBuiltinOfSelf(ExecFrame& f, const ExecNode& n, RValue& result);
int ExecAssignFieldOfSelf(ExecFrame& f, const ExecNode& n, RValue& result);
ExecHandler CompoundFieldOfSelfHandler(int32_t op, OperandShape value);
// Those read by get_real: changed by their getter and setter, with no RValue between;
// elements with pure subscripts too.
ExecHandler CompoundBuiltinOfSelfHandler(int32_t op, OperandShape value);
int ExecAssignBuiltinElementOfSelf(ExecFrame& f, const ExecNode& n, RValue& result);
ExecHandler CompoundBuiltinElementOfSelfHandler(int32_t op, OperandShape value);
// global.NAME.
int ExecAssignGlobal(ExecFrame& f, const ExecNode& n, RValue& result);
ExecHandler CompoundGlobalHandler(int32_t op, OperandShape value);
// A variable of another instance, named (other.NAME, obj.NAME) or read from a plain
// variable (target.NAME): changed in place when one instance holds it.
ExecHandler CompoundNamedInstanceHandler(int32_t op, OperandShape value);
ExecHandler CompoundReadInstanceHandler(int32_t op, OperandShape value);
// A call as a statement: the call node itself, its value left in the result.
int ExecCall(ExecFrame& f, const ExecNode& n, RValue& result);
// Blocks: list.
int ExecBlock(ExecFrame& f, const ExecNode& n, RValue& result);
// if: a = condition, b = then, c = else or null. while: a = condition, b = body.
// do: a = body, b = condition. for: a = start, b = condition, c = step, d = body.
// repeat and with: a = count or target, b = body. return: a = value.
// if, while, do and for: the handler for their condition, given the shapes of its operands
// (when it is a binary operator), and for a for its step.
ExecHandler IfHandler(const ExecNode& condition, OperandShape left, OperandShape right);
ExecHandler WhileHandler(const ExecNode& condition, OperandShape left, OperandShape right);
ExecHandler DoHandler(const ExecNode& condition, OperandShape left, OperandShape right);
ExecHandler ForHandler(const ExecNode& condition, OperandShape left, OperandShape right, const ExecNode& step);
// A for counting a temporary up or down by a real constant or a temporary to a bound
// that is a real constant, a temporary or pure (exec_counting_loop.h), or a user variable
// of self by a constant; nullptr for any other for.
ExecHandler CountingForHandler(ExecNode& loop, OperandShape left, OperandShape right);
int ExecRepeat(ExecFrame& f, const ExecNode& n, RValue& result);
int ExecWith(ExecFrame& f, const ExecNode& n, RValue& result);
int ExecReturn(ExecFrame& f, const ExecNode& n, RValue& result);
int ExecReturnReal(ExecFrame& f, const ExecNode& n, RValue& result);  // pure value
int ExecReturnArgument(ExecFrame& f, const ExecNode& n, RValue& result);
int ExecReturnLocal(ExecFrame& f, const ExecNode& n, RValue& result);
int ExecExit(ExecFrame& f, const ExecNode& n, RValue& result);
int ExecBreak(ExecFrame& f, const ExecNode& n, RValue& result);
int ExecContinue(ExecFrame& f, const ExecNode& n, RValue& result);
// switch: a = value, list = the labels (kind case with a = label value, or default)
// and statements in order.
int ExecSwitch(ExecFrame& f, const ExecNode& n, RValue& result);
// The same with all labels constant (cases = their table), by the value's shape.
ExecHandler SwitchTableHandler(const ExecNode& value);
int ExecCaseOutsideSwitch(ExecFrame& f, const ExecNode& n, RValue& result);
int ExecDefaultOutsideSwitch(ExecFrame& f, const ExecNode& n, RValue& result);
// var does nothing when run; globalvar: list = the names (id).
int ExecNothing(ExecFrame& f, const ExecNode& n, RValue& result);
int ExecGlobalVar(ExecFrame& f, const ExecNode& n, RValue& result);
// Anything else where a statement belongs, or where a program does.
int ExecNotAStatement(ExecFrame& f, const ExecNode& n, RValue& result);
int ExecNotAProgram(ExecFrame& f, const ExecNode& n, RValue& result);

}  // namespace qv
