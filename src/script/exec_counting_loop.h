#pragma once
// The counting for: for (...; i < bound; i += step) with i a temporary (or a variable of
// self, Counter), the bound a real constant, a temporary, a variable of self or any pure
// expression (an argument, n - 1) and the step a real constant or a temporary (j += i),
// with everything that cannot change while the loop runs (the slots, the constants, the
// handlers) fetched once, so that a round costs the comparison, the body and the addition.
//
// Body is how a round runs the body statement: OwnRound calls its handler (or runs a
// block's statements); a statement with a quick round of its own (an element store, a sum
// into a temporary) says so by its ExecNode::counting_loop, which its handler chooser sets
// with WithQuickRound, and its round then runs here without a call. Such a body gives Fits
// (whether it may be the body of that for), Variable (the array the quick round works on,
// found without a call, or nullptr) and Quick (the round on that array; false, having
// changed nothing, where the body's own handler must run it). A quick round may change
// temporaries, which the loop reads again every round, but never adds a variable or
// declares a global: the array stays where it is until a round goes another way, and is
// found again after it. The result, the value of the last quick round, is written once
// when the loop ends, as nothing reads it before.
#include <cmath>
#include <cstdint>
#include <limits>

#include "script/exec_frame.h"
#include "script/exec_handlers.h"
#include "script/exec_operands.h"
#include "script/exec_real_ops.h"
#include "script/token_kinds.h"

namespace qv {

// The nodes of a for besides its start (a): the condition (b, the counter against the
// bound), the step (c) and the body (d).
struct CountingNodes {
  const ExecNode& condition;
  const ExecNode& bound;
  const ExecNode& step;
  const ExecNode& body;
};
inline CountingNodes CountingNodesOf(const ExecNode& n) { return {*n.b, *n.b->b, *n.c, *n.d}; }

// A comparison of the counter with the bound as one test of their difference d (counter
// minus bound), as FastRealOp decides it: x < threshold, where x is d times the scale
// (1 or -1, which is exact) and, for = and != (kMagnitude), |d| times it; NaN passes
// none. < is d < -e, <= is d < e+, > is -d < -e, >= is -d < e+, = is |d| < e and != is
// -|d| < -e, where e is the tolerance and e+ the next double above it.
struct CountingTest {
  double threshold = 0;
  double scale = 1;
  bool magnitude = false;
};

// false for any operator but a comparison.
inline bool CountingTestOf(int32_t op, CountingTest& test) {
  return WithComparison(
      op,
      [&]<class C>() {
        // x <= limit is x < the next double above it.
        const double inf = std::numeric_limits<double>::infinity();
        test = {C::kInclusive ? std::nextafter(C::kLimit, inf) : C::kLimit, C::kScale, C::kMagnitude};
        return true;
      },
      [] { return false; });
}

// The body's own handler every round; kBlock: a block's statements without its call.
template <bool kBlockBody>
struct OwnRound {
  static constexpr bool kQuick = false;
  static constexpr bool kBlock = kBlockBody;
};

// The counter and the variable the step changes: temporaries, read and changed in place.
struct LocalCounter {
  static bool Same(const ExecNode& counter, const ExecNode& stepped) { return counter.slot == stepped.slot; }
  LocalCounter(ExecFrame& f, const ExecNode& counter_node, const ExecNode& stepped_node)
      : counter(f.Local(counter_node)), stepped(f.Local(stepped_node)) {}
  [[gnu::always_inline]] RealResult Count() const {
    return {counter.value.Real(), counter.id != 0 && counter.value.IsReal()};
  }
  // The stepped variable where it may change in place: it exists and holds a real.
  [[gnu::always_inline]] RValue* Stepped() const {
    return stepped.id != 0 && stepped.value.IsReal() ? &stepped.value : nullptr;
  }
  const RVariable& counter;
  RVariable& stepped;
};

// Variables of self, found with their sites' hints every round, never kept: a body that
// adds variables, declares a global or makes the counter a string sends only the rounds
// it affects the general way.
struct UnqualifiedCounter {
  static bool Same(const ExecNode& counter, const ExecNode& stepped) { return counter.id == stepped.id; }
  UnqualifiedCounter(ExecFrame& f_in, const ExecNode& counter_node, const ExecNode& stepped_node)
      : f(f_in), counter(counter_node), stepped(stepped_node) {}
  [[gnu::always_inline]] RealResult Count() const { return UnqualifiedReal::Hinted(f, counter); }
  [[gnu::always_inline]] RValue* Stepped() const {
    RValue* v = f.HintedUnqualified(stepped);
    return v && v->IsReal() ? v : nullptr;
  }
  ExecFrame& f;
  const ExecNode& counter;
  const ExecNode& stepped;
};

// The counter is read once a round; where the step is the counter's own and took the
// quick way, its sum is the counter's value in the next round without reading it again.
template <class Body, ForBound kBound, bool kStepByLocal, bool kMagnitude = false, class Counter = LocalCounter>
int CountingLoop(ExecFrame& f, const ExecNode& n, RValue& result) {
  RValue scratch;
  if (int status = n.a->exec(f, *n.a, scratch)) return status;
  const auto [condition, bound_node, step, body] = CountingNodesOf(n);
  RVariable* const locals = f.locals;
  const Counter counter(f, *condition.a, *step.a);
  const bool steps_counter = Counter::Same(*condition.a, *step.a);
  const RVariable* const bound_local = kBound == ForBound::kLocal ? &locals[bound_node.slot] : nullptr;
  const double bound_constant = bound_node.value.Real();
  // x - c is x + -c exactly, so a step down adds the negated constant (or temporary).
  const double step_scale = step.id == tok::kSubAssign ? -1.0 : 1.0;
  const RVariable* const step_local = kStepByLocal ? &locals[step.b->slot] : nullptr;
  const double step_constant = step_scale * step.b->value.Real();
  CountingTest test;
  CountingTestOf(condition.id, test);
  const double threshold = test.threshold;
  const double test_scale = test.scale;
  RVariable* array = nullptr;
  double last = 0;
  bool quick = false;
  int status = kExecOk;
  bool carried = false;
  double count = 0;
  for (;;) {
    if (!f.Step(n)) [[unlikely]] {
      status = kExecError;
      break;
    }
    double bound;
    bool bound_known;
    if constexpr (kBound == ForBound::kLocal) {
      bound_known = bound_local->id != 0 && bound_local->value.IsReal();
      bound = bound_local->value.Real();
    } else if constexpr (kBound == ForBound::kUnqualified) {
      const RealResult r = UnqualifiedReal::Get(f, bound_node);
      bound_known = r.known;
      bound = r.value;
    } else if constexpr (kBound == ForBound::kPure) {
      const RealResult r = bound_node.real(f, bound_node);
      bound_known = r.known;
      bound = r.value;
    } else {
      bound_known = true;
      bound = bound_constant;
    }
    bool count_known = true;
    if (!carried) {
      const RealResult r = counter.Count();
      count_known = r.known;
      count = r.value;
    }
    int truth;
    if (count_known && bound_known) [[likely]] {
      const double difference = kMagnitude ? std::fabs(count - bound) : count - bound;
      truth = difference * test_scale < threshold ? 1 : 0;
    } else {
      array = nullptr;
      truth = f.TruthGeneral(condition, "Expression expected");
    }
    if (truth <= 0) {
      if (truth < 0) status = kExecError;
      break;
    }
    if constexpr (Body::kQuick) {
      if (!array) [[unlikely]]
        array = Body::Variable(f, body);
      if (array && Body::Quick(f, body, *array, last)) [[likely]] {
        quick = true;
      } else {
        array = nullptr;
        quick = false;
        if (LeavesLoop(body.exec(f, body, result), status)) break;
      }
    } else if (LeavesLoop(RunBody(f, body, Body::kBlock, result), status)) {
      break;
    }
    bool increment_known = true;
    double increment = step_constant;
    if constexpr (kStepByLocal) {
      increment_known = step_local->id != 0 && step_local->value.IsReal();
      increment = step_scale * step_local->value.Real();
    }
    RValue* stepped = increment_known ? counter.Stepped() : nullptr;
    double next;
    if (stepped && FastRealOp<tok::kPlus>(stepped->Real(), increment, next)) [[likely]] {
      stepped->SetReal(next);
      carried = steps_counter;
      count = next;
    } else if (carried = false, array = nullptr; int s = step.exec(f, step, scratch)) {
      status = s;
      break;
    }
  }
  if (quick) result.SetReal(last);
  return status;
}

// The loop for a bound's kind and step.
template <class Body, bool kMagnitude = false, class Counter = LocalCounter>
ExecHandler CountingLoopFor(ForBound bound, bool step_by_local) {
  auto with_step = [step_by_local]<ForBound kBound>() -> ExecHandler {
    return step_by_local ? CountingLoop<Body, kBound, true, kMagnitude, Counter>
                         : CountingLoop<Body, kBound, false, kMagnitude, Counter>;
  };
  switch (bound) {
    case ForBound::kConstant: return with_step.template operator()<ForBound::kConstant>();
    case ForBound::kLocal: return with_step.template operator()<ForBound::kLocal>();
    case ForBound::kUnqualified: return with_step.template operator()<ForBound::kUnqualified>();
    default: return with_step.template operator()<ForBound::kPure>();
  }
}

// Quick rounds only under the comparisons other than = and !=, which hardly ever count.
template <class Body>
ExecHandler CountingLoopWithBody(const ExecNode& loop, ForBound bound, bool step_by_local) {
  CountingTest test;
  if (!CountingTestOf(loop.b->id, test) || test.magnitude || !Body::Fits(loop)) return nullptr;
  return CountingLoopFor<Body>(bound, step_by_local);
}

// The loop whose rounds run the body's own handler.
template <class Counter = LocalCounter>
ExecHandler PlainCountingLoop(const ExecNode& loop, ForBound bound, bool step_by_local) {
  CountingTest test;
  if (!CountingTestOf(loop.b->id, test)) return nullptr;
  if (loop.d->exec == ExecBlock) {
    return test.magnitude ? CountingLoopFor<OwnRound<true>, true, Counter>(bound, step_by_local)
                          : CountingLoopFor<OwnRound<true>, false, Counter>(bound, step_by_local);
  }
  return test.magnitude ? CountingLoopFor<OwnRound<false>, true, Counter>(bound, step_by_local)
                        : CountingLoopFor<OwnRound<false>, false, Counter>(bound, step_by_local);
}

// A statement's handler together with the counting loop that runs it as Body.
template <class Body>
StatementHandlers WithQuickRound(ExecHandler exec) {
  return {exec, CountingLoopWithBody<Body>};
}

}  // namespace qv
