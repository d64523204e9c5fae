// Handlers of if, while, do and for, each specialised for its condition: a temporary, an
// argument, a field of self, an element or any pure operand compared with a real
// constant, a temporary, an argument, a field or an element (an element also with any
// pure operand), and && or || of two pure operands, are tested on the real path; any
// other condition (and any of those that is not a plain real comparison when it runs)
// goes through the condition's own handlers.
#include "script/exec_element_comparison.h"
#include "script/exec_element_real.h"
#include "script/exec_frame.h"
#include "script/exec_handlers.h"
#include "script/exec_real_ops.h"
#include "script/token_kinds.h"

namespace qv {

namespace {

constexpr const char* kExpressionExpected = "Expression expected";
constexpr const char* kBooleanExpected = "Boolean expression expected";

// A condition's truth on its inline path: 1 or 0, or kTruthUnknown where the
// general way must decide (harmless, as nothing has happened).
constexpr int kTruthUnknown = -2;

// The tests and steps go inline into their loops, however many of these the file makes.
struct AnyCondition {
  [[gnu::always_inline]] static int Known(ExecFrame& f, const ExecNode& c) {
    if (c.real) {
      RealResult r = c.real(f, c);
      if (r.known) [[likely]]
        return r.value >= 0.5 ? 1 : 0;
    }
    return kTruthUnknown;
  }
  [[gnu::always_inline]] static int Test(ExecFrame& f, const ExecNode& c, const char* message) { return f.Truth(c, message); }
};

// A condition that is a variable alone, read in place through its real reader R (the
// one behind the node's own real handler), without that handler's call.
template <class R>
struct ReadTruth {
  [[gnu::always_inline]] static int Known(ExecFrame& f, const ExecNode& c) {
    RealResult r = R::Get(f, c);
    if (r.known) [[likely]]
      return r.value >= 0.5 ? 1 : 0;
    return kTruthUnknown;
  }
  [[gnu::always_inline]] static int Test(ExecFrame& f, const ExecNode& c, const char* message) {
    int truth = Known(f, c);
    return truth != kTruthUnknown ? truth : f.TruthGeneral(c, message);
  }
};

// Known, else the general way: 1, 0, or -1 after an error.
template <class Condition>
[[gnu::always_inline]] inline int TestOf(ExecFrame& f, const ExecNode& c, const char* message) {
  int truth = Condition::Known(f, c);
  return truth != kTruthUnknown ? truth : f.TruthGeneral(c, message);
}

template <int32_t Op, class L, class R>
struct Comparison {
  [[gnu::always_inline]] static int Known(ExecFrame& f, const ExecNode& c) {
    // A left operand that is not a real (a string element, say) spares reading the right.
    RealResult l = L::Get(f, *c.a);
    if (!l.known) [[unlikely]]
      return kTruthUnknown;
    RealResult r = R::Get(f, *c.b);
    double out;
    if (r.known && FastRealOp<Op>(l.value, r.value, out)) [[likely]]
      return out >= 0.5 ? 1 : 0;
    return kTruthUnknown;
  }
  [[gnu::always_inline]] static int Test(ExecFrame& f, const ExecNode& c, const char* message) {
    return TestOf<Comparison>(f, c, message);
  }
};

// A comparison that answers its truth itself (exec_element_comparison.h). Known does
// not search for variables: an if then makes no call but its last, and the general way
// searches through the comparison's own real handler. Loops make calls anyway.
template <class C>
struct ComparedTruth {
  template <bool kSearch = false>
  [[gnu::always_inline]] static int Known(ExecFrame& f, const ExecNode& c) {
    const int truth = C::template Truth<kSearch>(f, c);
    return truth != kComparisonUnknown ? truth : kTruthUnknown;
  }
  [[gnu::always_inline]] static int Test(ExecFrame& f, const ExecNode& c, const char* message) {
    const int truth = Known<true>(f, c);
    return truth != kTruthUnknown ? truth : f.TruthGeneral(c, message);
  }
};

// && or || of two comparisons of fields of self with real constants (x < 0 || x > 640),
// each tested as a range of differences: choosing the comparison costs nothing then,
// and self is checked once. The right side is skipped when the left decides, as both
// are pure.
template <int32_t Op>
struct FieldRanges {
  static bool Fits(const ExecNode& c) {
    return c.a->in_range && c.b->in_range && c.a->a->field_host == c.b->a->field_host;
  }
  [[gnu::always_inline]] static bool InRange(const ExecFrame& f, const ExecNode& side) {
    const double d = f.self->*side.a->field - side.b->value.Real();
    return d >= side.low && d <= side.high;
  }
  [[gnu::always_inline]] static int Known(ExecFrame& f, const ExecNode& c) {
    if (!f.SelfHasFieldsOf(c.a->a->field_host)) [[unlikely]]
      return kTruthUnknown;
    const bool left = InRange(f, *c.a);
    if (left == (Op == tok::kOr)) return left ? 1 : 0;
    return InRange(f, *c.b) ? 1 : 0;
  }
  [[gnu::always_inline]] static int Test(ExecFrame& f, const ExecNode& c, const char* message) {
    return TestOf<FieldRanges>(f, c, message);
  }
};

[[gnu::always_inline]] inline int RunBranch(ExecFrame& f, const ExecNode& n, int truth, RValue& result) {
  const ExecNode* next = truth ? n.b : n.c;
  return next ? next->exec(f, *next, result) : kExecOk;
}

[[gnu::noinline]] int IfGeneral(ExecFrame& f, const ExecNode& n, RValue& result) {
  int truth = f.TruthGeneral(*n.a, kExpressionExpected);
  if (truth < 0) return kExecError;
  return RunBranch(f, n, truth, result);
}

// The general way out of line, so that the common path makes no call but the branch's.
template <class Condition>
int If(ExecFrame& f, const ExecNode& n, RValue& result) {
  int truth = Condition::Known(f, *n.a);
  if (truth == kTruthUnknown) [[unlikely]]
    return IfGeneral(f, n, result);
  return RunBranch(f, n, truth, result);
}

// while (kWhile) tests before each round and ends when the condition is false; do ...
// until tests after each round and ends when it is true.
template <class Condition, bool kWhile>
int ConditionLoop(ExecFrame& f, const ExecNode& n, RValue& result) {
  const ExecNode& condition = kWhile ? *n.a : *n.b;
  const ExecNode& body = kWhile ? *n.b : *n.a;
  const bool block = body.exec == ExecBlock;
  for (;;) {
    if (!f.Step(n)) return kExecError;
    if constexpr (kWhile) {
      int truth = Condition::Test(f, condition, kBooleanExpected);
      if (truth <= 0) return truth < 0 ? kExecError : kExecOk;
    }
    int leave;
    if (LeavesLoop(RunBody(f, body, block, result), leave)) return leave;
    if constexpr (!kWhile) {
      int truth = Condition::Test(f, condition, kBooleanExpected);
      if (truth != 0) return truth < 0 ? kExecError : kExecOk;
    }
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
  const ExecNode& body = *n.d;
  const bool block = body.exec == ExecBlock;
  for (;;) {
    if (!f.Step(n)) return kExecError;
    int truth = Condition::Test(f, *n.b, kExpressionExpected);
    if (truth <= 0) return truth < 0 ? kExecError : kExecOk;
    int leave;
    if (LeavesLoop(RunBody(f, body, block, result), leave)) return leave;
    if (int status = Step::Run(f, *n.c, scratch)) return status;
  }
}

// make.template operator()<C>() for the condition type C that fits `c`.
template <int32_t Op, class L, class Make>
ExecHandler ComparingWithRight(OperandShape right, Make make) {
  switch (right) {
    case OperandShape::kLocal: return make.template operator()<Comparison<Op, L, LocalReal>>();
    case OperandShape::kField: return make.template operator()<Comparison<Op, L, FieldReal>>();
    case OperandShape::kArgument: return make.template operator()<Comparison<Op, L, ArgumentReal>>();
    case OperandShape::kElement: return make.template operator()<Comparison<Op, L, PlacedElementReal>>();
    case OperandShape::kUnqualified: return make.template operator()<Comparison<Op, L, UnqualifiedReal>>();
    default: return make.template operator()<Comparison<Op, L, ConstantReal>>();
  }
}

// An element on the left is compared with any pure right operand inline too.
template <int32_t Op, class Make>
ExecHandler ComparingElementWithRight(OperandShape right, Make make) {
  using E = PlacedElementReal;
  switch (right) {
    case OperandShape::kPure: return make.template operator()<Comparison<Op, E, PureReal>>();
    default: return ComparingWithRight<Op, E>(right, make);
  }
}

template <int32_t Op, class Make>
ExecHandler Comparing(OperandShape left, OperandShape right, Make make) {
  switch (left) {
    case OperandShape::kLocal: return ComparingWithRight<Op, LocalReal>(right, make);
    case OperandShape::kField: return ComparingWithRight<Op, FieldReal>(right, make);
    case OperandShape::kUnqualified: return ComparingWithRight<Op, UnqualifiedReal>(right, make);
    case OperandShape::kPure: return ComparingWithRight<Op, PureReal>(right, make);
    case OperandShape::kElement: return ComparingElementWithRight<Op>(right, make);
    default: return ComparingWithRight<Op, ArgumentReal>(right, make);
  }
}

// kInlineElements: comparisons of elements go inline (exec_element_comparison.h); else
// through their own real handlers, which are made for them, sparing many handlers.
template <bool kInlineElements = true, class Make>
ExecHandler WithCondition(const ExecNode& c, OperandShape left, OperandShape right, Make make) {
  if (c.real == RealLocal) return make.template operator()<ReadTruth<LocalReal>>();
  if (c.real == RealArgument) return make.template operator()<ReadTruth<ArgumentReal>>();
  if (c.real == RealFieldOfSelf) return make.template operator()<ReadTruth<FieldReal>>();
  if (c.real == RealUnqualified) return make.template operator()<ReadTruth<UnqualifiedReal>>();
  if (IsPlacedElementReadInline(c)) return make.template operator()<ReadTruth<PlacedElementReal>>();
  if (c.kind != tok::kBinary) return make.template operator()<AnyCondition>();
  if (ExecHandler h = WithElementComparison(
          c,
          [&]<class C>() {
            if constexpr (kInlineElements) {
              return make.template operator()<ComparedTruth<C>>();
            } else {
              return make.template operator()<AnyCondition>();
            }
          },
          []() -> ExecHandler { return nullptr; }))
    return h;
  // && and || of two pure operands test both on the real path.
  if (c.a->real && c.b->real) {
    if (FieldRanges<tok::kOr>::Fits(c)) {
      if (c.id == tok::kAnd) return make.template operator()<FieldRanges<tok::kAnd>>();
      if (c.id == tok::kOr) return make.template operator()<FieldRanges<tok::kOr>>();
    }
    if (c.id == tok::kAnd) return make.template operator()<Comparison<tok::kAnd, PureReal, PureReal>>();
    if (c.id == tok::kOr) return make.template operator()<Comparison<tok::kOr, PureReal, PureReal>>();
  }
  // Any other pure left operand is computed through its own real handler, saving the
  // comparison's; an element on the left may have any pure operand on the right.
  bool simple = (left == OperandShape::kLocal || left == OperandShape::kArgument || left == OperandShape::kField ||
                 left == OperandShape::kUnqualified || left == OperandShape::kPure ||
                 left == OperandShape::kElement) &&
                (right == OperandShape::kLocal || right == OperandShape::kRealConstant ||
                 right == OperandShape::kField || right == OperandShape::kArgument || right == OperandShape::kElement ||
                 right == OperandShape::kUnqualified || (left == OperandShape::kElement && right == OperandShape::kPure));
  if (simple) {
    // A bit test (flags & mask) is true as its result is.
    if (c.id == tok::kBitAnd) return Comparing<tok::kBitAnd>(left, right, make);
    return WithComparison(
        c.id, [&]<class C>() { return Comparing<C::kOp>(left, right, make); },
        [&] { return make.template operator()<AnyCondition>(); });
  }
  return make.template operator()<AnyCondition>();
}

}  // namespace

ExecHandler IfHandler(const ExecNode& condition, OperandShape left, OperandShape right) {
  return WithCondition(condition, left, right, []<class C>() -> ExecHandler { return If<C>; });
}

ExecHandler WhileHandler(const ExecNode& condition, OperandShape left, OperandShape right) {
  return WithCondition(condition, left, right, []<class C>() -> ExecHandler { return ConditionLoop<C, true>; });
}

ExecHandler DoHandler(const ExecNode& condition, OperandShape left, OperandShape right) {
  return WithCondition(condition, left, right, []<class C>() -> ExecHandler { return ConditionLoop<C, false>; });
}

ExecHandler ForHandler(const ExecNode& condition, OperandShape left, OperandShape right, const ExecNode& step) {
  bool increment = IsLocalIncrement(step);
  return WithCondition<false>(condition, left, right, [increment]<class C>() -> ExecHandler {
    return increment ? For<C, LocalIncrement> : For<C, AnyStep>;
  });
}

}  // namespace qv
