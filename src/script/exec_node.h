#pragma once
// A node of lowered code: the code tree turned, once per piece of code, into nodes
// that carry a direct pointer to the handler for their exact shape (a temporary read,
// a real operation with a constant operand, an assignment to a temporary, ...), so
// running them needs no dispatch on kinds and no search for variables.
#include <cstdint>
#include <string>
#include <vector>

#include "script/builtin_variables.h"
#include "script/rvalue.h"
#include "script/script_instance.h"

namespace qv {

struct ExecFrame;
struct ExecNode;

// Statement status.
constexpr int kExecOk = 0;
constexpr int kExecError = -1;
constexpr int kExecExit = -2;
constexpr int kExecBreak = -3;
constexpr int kExecContinue = -4;

// An expression's value: a pointer to it where it already lives and cannot move while
// the enclosing expression runs (constants, temporaries), otherwise `scratch` holding
// it. nullptr after the error has been recorded.
using EvalHandler = const RValue* (*)(ExecFrame& frame, const ExecNode& node, RValue& scratch);
// A statement: its status; assignments and calls leave their value in `result`.
using ExecHandler = int (*)(ExecFrame& frame, const ExecNode& node, RValue& result);
// Pure expressions (temporaries, arguments, unqualified user variables, real constants
// and the operators on them: nothing that calls or changes anything) also compute
// reals directly. The result is not known when an operand is not a real or the inline
// arithmetic cannot decide; the caller then evaluates the general way, which is
// harmless as nothing has happened. It comes back in registers, which keeps chains of
// pure operators short.
struct RealResult {
  double value;
  bool known;
};
constexpr RealResult kUnknownReal{0.0, false};
using RealHandler = RealResult (*)(ExecFrame& frame, const ExecNode& node);
// The bit operators, and + - * div mod on pure operands, also give their result as an
// integer whose double is the real result, so that nested ones pass integers along
// instead of converting to a real and back at each step. Not known where the real path
// would not decide, or (+ - * div mod) where that path gives no whole number.
struct WholeResult {
  int64_t value;
  bool known;
};
constexpr WholeResult kUnknownWhole{0, false};
using WholeHandler = WholeResult (*)(ExecFrame& frame, const ExecNode& node);
// A counting for's bound: a real constant, a temporary, a variable of self named alone, or
// any pure expression.
enum class ForBound { kConstant, kLocal, kUnqualified, kPure };
// A statement that a counting for runs inline as its body: the loop for the for node
// `loop` with that bound and step (a temporary's or a constant's); nullptr where the
// statement cannot be its body there.
using CountingLoopOf = ExecHandler (*)(const ExecNode& loop, ForBound bound, bool step_by_local);

class SwitchTable;

inline constexpr int32_t kNearUnqualified = -2;
inline constexpr int32_t kNearField = -3;
inline constexpr int32_t kNearSum = -4;
// The variable a subscript of that shape reads: itself, or its left operand when a
// constant is added.
inline const ExecNode& NearUnqualifiedVariable(const ExecNode& subscript);

struct ExecNode {
  EvalHandler eval = nullptr;  // expressions
  ExecHandler exec = nullptr;  // statements
  CountingLoopOf counting_loop = nullptr;  // statements with a quick round (exec_counting_loop.h)
  RealHandler real = nullptr;  // pure expressions
  WholeHandler whole = nullptr;  // pure operators on whole numbers
  // Operands, sub-expressions or sub-statements, by the handler's convention.
  const ExecNode* a = nullptr;
  const ExecNode* b = nullptr;
  const ExecNode* c = nullptr;
  const ExecNode* d = nullptr;
  std::vector<const ExecNode*> list;  // block statements, call arguments, switch entries
  RValue value;                       // constants
  const SwitchTable* cases = nullptr;  // switches with constant labels
  int32_t kind = 0;                   // the code tree's kind
  int32_t pos = 0;                    // source position for messages
  int32_t id = 0;                     // variable id, function id or operator
  int32_t instance = 0;               // instance selector, when known before running
  int32_t slot = -1;                  // temporaries: their slot in the frame; scripts: their index
  // Subscripts read without a call: a temporary (offset 0) or a temporary plus or minus
  // a real constant (i + 1, j - 1: the constant, negated for minus) has the temporary's
  // slot here; a user variable of self named alone (the node itself) or plus or minus a
  // constant (the node's a) has kNearUnqualified (exec_unqualified_subscripts.h), a
  // built-in variable of self read in place (x, y) the same way kNearField; a sum,
  // difference or product of two temporaries (each maybe plus a constant), the left
  // maybe itself such a pair (i + j, row - c + n, i * w + j), kNearSum; -1 for any
  // other shape.
  int32_t near_slot = -1;
  union {
    double near_offset = 0;
    // Real constants that are whole numbers inside 64 bits: that integer, so that
    // operators on integers need not convert it on every read.
    int64_t whole_constant;
  };
  // Built-in variables of self that are real fields of one host kind's instances, and
  // their setters; with field_write, a real is written as BuiltinVariableRegistry::Entry
  // real_write says, by field_setter or (when that is nullptr) stored as it is.
  double ScriptInstance::* field = nullptr;
  int32_t field_host = 0;
  bool field_write = false;
  VariableSetter setter = nullptr;
  RealFieldSetter field_setter = nullptr;
  // Other built-in variables of self (or their elements) whose getter gives a real: that
  // getter as a real, and the setter beside it.
  RealVariableGetter get_real = nullptr;
  // Comparisons: the differences (left minus right) that make them true, from low to
  // high, or for != those outside (ComparisonBounds); in_range marks a comparison of
  // such a field with a real constant.
  bool in_range = false;
  double low = 0;
  double high = 0;
  // Where the variable was last found in its list; only speeds up the next search.
  mutable int32_t hint = -1;
  // The globals' generation (GlobalVariables::Generation) at which no name this node
  // reads as a variable of self (itself, its subscripts of kNearUnqualified shape) was
  // declared with globalvar; 0 holds from the start, as nothing is declared then. Set by
  // ExecProgram::ClearSitesFor.
  mutable uint32_t clear_generation = 0;
  // Assignments (and call arguments, on their own node): the value was not a real last
  // time (a string from an array, say), so the general way goes first instead of after
  // the real path failed. Script calls: the script was not one that only returns a value
  // of its arguments, or that value was not a real.
  mutable bool real_path_missed = false;
};

inline const ExecNode& NearUnqualifiedVariable(const ExecNode& subscript) {
  return subscript.a ? *subscript.a : subscript;
}

}  // namespace qv
