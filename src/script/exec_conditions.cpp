// Handlers of if, while and for, each specialised for its condition: a temporary, an
// argument or a field of self compared with a real constant, a temporary or a field, and
// && or || of two pure operands, are tested on the real path; any other
// condition (and any of those that is not a plain real comparison when it runs) goes
// through the condition's own handlers.
#include "script/exec_frame.h"
#include "script/exec_handlers.h"
#include "script/exec_real_ops.h"
#include "script/token_kinds.h"

namespace qv {

namespace {

constexpr const char* kExpressionExpected = "Expression expected";
constexpr const char* kBooleanExpected = "Boolean expression expected";

// The tests and steps go inline into their loops, however many of these the file makes.
struct AnyCondition {
  [[gnu::always_inline]] static int Test(ExecFrame& f, const ExecNode& c, const char* message) { return f.Truth(c, message); }
};

template <int32_t Op, class L, class R>
struct Comparison {
  [[gnu::always_inline]] static int Test(ExecFrame& f, const ExecNode& c, const char* message) {
    RealResult l = L::Get(f, *c.a);
    RealResult r = R::Get(f, *c.b);
    double out;
    if (l.known && r.known && FastRealOp<Op>(l.value, r.value, out)) [[likely]]
      return out >= 0.5 ? 1 : 0;
    return f.TruthGeneral(c, message);
  }
};

// A side of && or || comparing a field of self with a real constant (x < 0), tested in
// place: choosing the comparison here costs less than calling the side's own handler.
struct FieldWithConstant {
  static bool Fits(const ExecNode& n) {
    bool comparison = n.id == tok::kLess || n.id == tok::kLessEqual || n.id == tok::kGreater ||
                      n.id == tok::kGreaterEqual || n.id == tok::kEqual || n.id == tok::kNotEqual;
    return n.kind == tok::kBinary && comparison && n.real && n.a->eval == EvalFieldOfSelf &&
           n.b->eval == EvalConstant && n.b->value.IsReal();
  }
  [[gnu::always_inline]] static RealResult Get(ExecFrame& f, const ExecNode& n) {
    const double* field = f.FieldOfSelf(*n.a);
    if (!field) [[unlikely]]
      return kUnknownReal;
    const double l = *field, r = n.b->value.Real();
    double out = 0;
    switch (n.id) {
      case tok::kLess: FastRealOp<tok::kLess>(l, r, out); break;
      case tok::kLessEqual: FastRealOp<tok::kLessEqual>(l, r, out); break;
      case tok::kGreater: FastRealOp<tok::kGreater>(l, r, out); break;
      case tok::kGreaterEqual: FastRealOp<tok::kGreaterEqual>(l, r, out); break;
      case tok::kEqual: FastRealOp<tok::kEqual>(l, r, out); break;
      default: FastRealOp<tok::kNotEqual>(l, r, out); break;
    }
    return {out, true};
  }
};

template <class Condition>
int If(ExecFrame& f, const ExecNode& n, RValue& result) {
  int truth = Condition::Test(f, *n.a, kExpressionExpected);
  if (truth < 0) return kExecError;
  if (truth) return n.b->exec(f, *n.b, result);
  return n.c ? n.c->exec(f, *n.c, result) : kExecOk;
}

template <class Condition>
int While(ExecFrame& f, const ExecNode& n, RValue& result) {
  for (;;) {
    if (!f.Step(n)) return kExecError;
    int truth = Condition::Test(f, *n.a, kBooleanExpected);
    if (truth <= 0) return truth < 0 ? kExecError : kExecOk;
    int leave;
    if (LeavesLoop(n.b->exec(f, *n.b, result), leave)) return leave;
  }
}

struct AnyStep {
  [[gnu::always_inline]] static int Run(ExecFrame& f, const ExecNode& s, RValue& scratch) { return s.exec(f, s, scratch); }
};

// i += 1 on a temporary. The step's value lands in a scratch slot no one reads, so
// only the temporary changes.
struct LocalIncrement {
  [[gnu::always_inline]] static int Run(ExecFrame& f, const ExecNode& s, RValue& scratch) {
    RVariable& v = f.Local(*s.a);
    double out;
    if (v.id != 0 && v.value.IsReal() && FastRealOp<tok::kPlus>(v.value.Real(), s.b->value.Real(), out)) [[likely]] {
      v.value.SetReal(out);
      return kExecOk;
    }
    return AnyStep::Run(f, s, scratch);
  }
};

template <class Condition, class Step>
int For(ExecFrame& f, const ExecNode& n, RValue& result) {
  // The start and step statements do not touch the result slot.
  RValue scratch;
  if (int status = n.a->exec(f, *n.a, scratch)) return status;
  for (;;) {
    if (!f.Step(n)) return kExecError;
    int truth = Condition::Test(f, *n.b, kExpressionExpected);
    if (truth <= 0) return truth < 0 ? kExecError : kExecOk;
    int leave;
    if (LeavesLoop(n.d->exec(f, *n.d, result), leave)) return leave;
    if (int status = Step::Run(f, *n.c, scratch)) return status;
  }
}

// make.template operator()<C>() for the condition type C that fits `c`.
template <int32_t Op, class L, class Make>
ExecHandler ComparingWithRight(OperandShape right, Make make) {
  switch (right) {
    case OperandShape::kLocal: return make.template operator()<Comparison<Op, L, LocalReal>>();
    case OperandShape::kField: return make.template operator()<Comparison<Op, L, FieldReal>>();
    default: return make.template operator()<Comparison<Op, L, ConstantReal>>();
  }
}

template <int32_t Op, class Make>
ExecHandler Comparing(OperandShape left, OperandShape right, Make make) {
  switch (left) {
    case OperandShape::kLocal: return ComparingWithRight<Op, LocalReal>(right, make);
    case OperandShape::kField: return ComparingWithRight<Op, FieldReal>(right, make);
    default: return ComparingWithRight<Op, ArgumentReal>(right, make);
  }
}

template <class Make>
ExecHandler WithCondition(const ExecNode& c, OperandShape left, OperandShape right, Make make) {
  if (c.kind != tok::kBinary) return make.template operator()<AnyCondition>();
  // && and || of two pure operands test both on the real path.
  if (c.a->real && c.b->real) {
    if (FieldWithConstant::Fits(*c.a) && FieldWithConstant::Fits(*c.b)) {
      using Side = FieldWithConstant;
      if (c.id == tok::kAnd) return make.template operator()<Comparison<tok::kAnd, Side, Side>>();
      if (c.id == tok::kOr) return make.template operator()<Comparison<tok::kOr, Side, Side>>();
    }
    if (c.id == tok::kAnd) return make.template operator()<Comparison<tok::kAnd, PureReal, PureReal>>();
    if (c.id == tok::kOr) return make.template operator()<Comparison<tok::kOr, PureReal, PureReal>>();
  }
  bool simple = (left == OperandShape::kLocal || left == OperandShape::kArgument || left == OperandShape::kField) &&
                (right == OperandShape::kLocal || right == OperandShape::kRealConstant || right == OperandShape::kField);
  if (simple) {
    switch (c.id) {
      case tok::kLess: return Comparing<tok::kLess>(left, right, make);
      case tok::kLessEqual: return Comparing<tok::kLessEqual>(left, right, make);
      case tok::kGreater: return Comparing<tok::kGreater>(left, right, make);
      case tok::kGreaterEqual: return Comparing<tok::kGreaterEqual>(left, right, make);
      case tok::kNotEqual: return Comparing<tok::kNotEqual>(left, right, make);
      case tok::kEqual:
      case tok::kAssign: return Comparing<tok::kEqual>(left, right, make);
      default: break;
    }
  }
  return make.template operator()<AnyCondition>();
}

}  // namespace

ExecHandler IfHandler(const ExecNode& condition, OperandShape left, OperandShape right) {
  return WithCondition(condition, left, right, []<class C>() -> ExecHandler { return If<C>; });
}

ExecHandler WhileHandler(const ExecNode& condition, OperandShape left, OperandShape right) {
  return WithCondition(condition, left, right, []<class C>() -> ExecHandler { return While<C>; });
}

ExecHandler ForHandler(const ExecNode& condition, OperandShape left, OperandShape right, const ExecNode& step) {
  bool increment = IsLocalIncrement(step);
  return WithCondition(condition, left, right, [increment]<class C>() -> ExecHandler {
    return increment ? For<C, LocalIncrement> : For<C, AnyStep>;
  });
}

}  // namespace qv
