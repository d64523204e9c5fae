#pragma once
// A counting for (CountingForHandler's shapes) whose body is one statement with a quick
// round of its own (an element store, a sum into a temporary): the loop and the body's quick
// round in one handler, so that a round makes no call.
//
// Body gives Variable (the array the quick round works on, found without a call, or
// nullptr) and Quick (the round on that array; false, having changed nothing, where the
// body's own handler must run it). A quick round may change temporaries, which the loop
// reads again every round, but never adds a variable or declares a global: the array
// stays where it is until a round goes another way, and is found again after it. The
// result, the value of the last quick round, is written once when the loop ends, as
// nothing reads it before.
#include "script/exec_frame.h"
#include "script/exec_handlers.h"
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

// kConstants: the bound and the step are both real constants, kept in registers.
template <class Body, bool kConstants>
int CountingLoop(ExecFrame& f, const ExecNode& n, RValue& result) {
  RValue scratch;
  if (int status = n.a->exec(f, *n.a, scratch)) return status;
  const auto [condition, bound_node, step, body] = CountingNodesOf(n);
  RVariable* const locals = f.locals;
  const RVariable& counter = locals[condition.a->slot];
  RVariable& stepped = locals[step.a->slot];
  // A constant bound or step is read like a temporary that holds it, so that a round
  // asks no kind; a pure bound (no temporary) is computed every round.
  RVariable bound_constant;
  RVariable step_constant;
  bound_constant.id = step_constant.id = 1;
  const RVariable* bound_variable = &bound_constant;
  if (bound_node.eval == EvalConstant)
    bound_constant.value.SetReal(bound_node.value.Real());
  else if (bound_node.eval == EvalLocal)
    bound_variable = &locals[bound_node.slot];
  else
    bound_variable = nullptr;
  const RVariable* step_variable = &step_constant;
  if (step.b->eval == EvalConstant)
    step_constant.value.SetReal(step.b->value.Real());
  else
    step_variable = &locals[step.b->slot];
  // x - c is x + -c exactly, so a step down adds the negated constant (or temporary).
  const double sign = step.id == tok::kSubAssign ? -1.0 : 1.0;
  const double constant_bound = bound_node.value.Real();
  const double constant_increment = sign * step.b->value.Real();
  // The condition as the range of differences (counter minus bound) that make it true.
  const double low = n.low;
  const double high = n.high;
  RVariable* array = nullptr;
  double last = 0;
  bool quick = false;
  int status = kExecOk;
  for (;;) {
    if (!f.Step(n)) [[unlikely]] {
      status = kExecError;
      break;
    }
    double bound;
    bool bound_known;
    if constexpr (kConstants) {
      bound = constant_bound;
      bound_known = true;
    } else if (bound_variable) [[likely]] {
      bound_known = bound_variable->id != 0 && bound_variable->value.IsReal();
      bound = bound_variable->value.Real();
    } else {
      RealResult r = bound_node.real(f, bound_node);
      bound_known = r.known;
      bound = r.value;
    }
    int truth;
    if (counter.id != 0 && counter.value.IsReal() && bound_known) [[likely]] {
      const double difference = counter.value.Real() - bound;
      truth = difference >= low && difference <= high ? 1 : 0;
    } else {
      array = nullptr;
      truth = f.TruthGeneral(condition, "Expression expected");
    }
    if (truth <= 0) {
      if (truth < 0) status = kExecError;
      break;
    }
    if (!array) [[unlikely]]
      array = Body::Variable(f, body);
    if (array && Body::Quick(f, body, *array, last)) [[likely]] {
      quick = true;
    } else {
      array = nullptr;
      quick = false;
      if (int s = body.exec(f, body, result)) {
        status = s;
        break;
      }
    }
    bool increment_known = true;
    double increment = constant_increment;
    if constexpr (!kConstants) {
      increment_known = step_variable->id != 0 && step_variable->value.IsReal();
      increment = sign * step_variable->value.Real();
    }
    double next;
    if (stepped.id != 0 && stepped.value.IsReal() && increment_known &&
        FastRealOp<tok::kPlus>(stepped.value.Real(), increment, next)) [[likely]] {
      stepped.value.SetReal(next);
    } else if (array = nullptr; int s = step.exec(f, step, scratch)) {
      status = s;
      break;
    }
  }
  if (quick) result.SetReal(last);
  return status;
}

}  // namespace qv
