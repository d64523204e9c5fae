// Handlers of blocks, conditionals, loops, with, switch and the small statements.
#include <algorithm>

#include "script/ccode.h"
#include "script/exec_counting_loop.h"
#include "script/exec_element_real.h"
#include "script/exec_frame.h"
#include "script/exec_handlers.h"
#include "script/exec_program.h"
#include "script/exec_real_ops.h"
#include "script/script_instance.h"
#include "script/switch_table.h"
#include "script/token_kinds.h"

namespace qv {

namespace {

// Makes inst self and the current self other for the body, then puts both back, so the statements
// after the with (and an enclosing with) see the frame's own self and other again; the body's
// status is returned as it is, and each caller decides what continue means.
int WithOne(ExecFrame& f, ScriptInstance& inst, const ExecNode& body, RValue& result) {
  ScriptInstance* saved_self = f.self;
  ScriptInstance* saved_other = f.other;
  f.SetSelfAndOther(&inst, saved_self);
  int status = body.exec(f, body, result);
  f.SetSelfAndOther(saved_self, saved_other);
  return status;
}

}  // namespace

// Every child writes into the same result slot; the first nonzero status (error, exit, break or
// continue) ends the block and goes up unchanged, so the enclosing loop, switch or call decides
// what it means.
int ExecBlock(ExecFrame& f, const ExecNode& n, RValue& result) {
  for (const ExecNode* child : n.list) {
    if (int status = child->exec(f, *child, result)) return status;
  }
  return kExecOk;
}

namespace {

template <bool kBlock>
[[gnu::always_inline]] inline int RepeatRounds(ExecFrame& f, const ExecNode& n, int64_t times, RValue& result) {
  for (int64_t i = 0; i < times; ++i) {
    if (!f.Step(n)) return kExecError;
    int leave;
    if (LeavesLoop(RunBody(f, *n.b, kBlock, result), leave)) return leave;
  }
  return kExecOk;
}

}  // namespace

int ExecRepeat(ExecFrame& f, const ExecNode& n, RValue& result) {
  RValue count;
  if (!f.EvalInto(*n.a, count)) return kExecError;
  if (count.IsString()) return f.Fail(n.a->pos, "Repeat count must be a number");
  // The count is rounded to a whole number, and a zero or negative count runs no rounds, as the
  // loop starts at i = 0 < times.
  int64_t times = RoundToInt64(count.Real());
  return n.b->exec == ExecBlock ? RepeatRounds<true>(f, n, times, result) : RepeatRounds<false>(f, n, times, result);
}

// The rounded id selects the target: local and global fail, noone runs nothing, and self,
// unqualified and other run the body once with that instance, where a continue out of that single
// run counts as finishing normally.
int ExecWith(ExecFrame& f, const ExecNode& n, RValue& result) {
  const ExecNode& body = *n.b;
  RValue v;
  if (!f.EvalInto(*n.a, v)) return kExecError;
  if (v.IsString()) return f.Fail(n.a->pos, "Object id expected");
  int32_t target = RoundToInt32(v.Real());
  switch (target) {
    case sel::kLocal: return f.Fail(n.pos, "Cannot use local in with statement.");
    case sel::kGlobal: return f.Fail(n.pos, "Cannot use global in with statement.");
    case sel::kNoone: return kExecOk;
    case sel::kSelf:
    case sel::kUnqualified: {
      int status = WithOne(f, *f.self, body, result);
      return status == kExecContinue ? kExecOk : status;
    }
    case sel::kOther: {
      int status = WithOne(f, *f.other, body, result);
      return status == kExecContinue ? kExecOk : status;
    }
    default: break;
  }
  // Negative ids other than all name nothing, and without a world there are no instances to visit;
  // both are quietly no work.
  if ((target < 0 && target != sel::kAll) || !f.world) return kExecOk;
  // Ids from kFirstInstanceId up name one instance, and one that is not found runs nothing;
  // smaller non-negative ids and all are lists visited in order.
  if (target >= sel::kFirstInstanceId) {
    ScriptInstance* inst = f.world->FindById(target);
    if (!inst) return kExecOk;
    int status = WithOne(f, *inst, body, result);
    return status == kExecContinue ? kExecOk : status;
  }
  // Instances added while the loop runs are not visited.
  size_t count = f.world->ListLength(target);
  for (size_t i = 0; i < count; ++i) {
    ScriptInstance* inst = f.world->ListAt(target, i);
    // A list may hold empty entries or marked instances; both are skipped without running the
    // body.
    if (!inst || inst->IsMarked()) continue;
    int leave;
    if (LeavesLoop(WithOne(f, *inst, body, result), leave)) return leave;
  }
  return kExecOk;
}

// kExecExit stops every enclosing block and loop, leaving the returned value in result.
int ExecReturn(ExecFrame& f, const ExecNode& n, RValue& result) {
  return f.EvalInto(*n.a, result) ? kExecExit : kExecError;
}

// The real path is tried first; after a miss the general value decides the flag, so a general
// result that is real clears it again and the next run tries the real path once more.
int ExecReturnReal(ExecFrame& f, const ExecNode& n, RValue& result) {
  if (!n.real_path_missed) [[likely]] {
    RealResult r = n.a->real(f, *n.a);
    if (r.known) [[likely]] {
      result.SetReal(r.value);
      return kExecExit;
    }
  }
  if (!f.EvalInto(*n.a, result)) return kExecError;
  n.real_path_missed = !result.IsReal();
  return kExecExit;
}

// An argument or a temporary returned is copied from where it stands, without its
// handler's call.
int ExecReturnArgument(ExecFrame& f, const ExecNode& n, RValue& result) {
  result = f.Argument(n.a->slot);
  return kExecExit;
}

// An id of 0 is a temporary not yet set; the general return then evaluates it through its own
// handler, which reports that.
int ExecReturnLocal(ExecFrame& f, const ExecNode& n, RValue& result) {
  const RVariable& v = f.locals[n.a->slot];
  if (v.id != 0) [[likely]] {
    result = v.value;
    return kExecExit;
  }
  return ExecReturn(f, n, result);
}

// These only return a status; the enclosing loop, switch or with turns it into leaving, skipping
// or finishing.
int ExecExit(ExecFrame&, const ExecNode&, RValue&) { return kExecExit; }
int ExecBreak(ExecFrame&, const ExecNode&, RValue&) { return kExecBreak; }
int ExecContinue(ExecFrame&, const ExecNode&, RValue&) { return kExecContinue; }

// Labels are evaluated in order and the scan stops at the first one selected; with none, selected
// stays count and no statement runs.
int ExecSwitch(ExecFrame& f, const ExecNode& n, RValue& result) {
  RValue value_scratch;
  const RValue* found = n.a->eval(f, *n.a, value_scratch);
  if (!found) return kExecError;
  const RValue& value = *found;
  size_t count = n.list.size();
  size_t selected = count;
  for (size_t i = 0; i < count && selected == count; ++i) {
    const ExecNode& label = *n.list[i];
    if (label.kind == tok::kDefault) {
      selected = i;
    } else if (label.kind == tok::kCase) {
      RValue scratch;
      const RValue* v = label.a->eval(f, *label.a, scratch);
      if (!v) return kExecError;
      // Labels match exactly: no tolerance for reals.
      bool same = v->Kind() == value.Kind() && (v->IsReal() ? v->Real() == value.Real() : v->Str() == value.Str());
      if (same) selected = i;
    }
  }
  // Running starts after the selected label and steps over later labels, so control falls through
  // into the following cases; break ends the switch normally and any other nonzero status goes up.
  for (size_t i = selected + 1; i < count; ++i) {
    const ExecNode& child = *n.list[i];
    if (child.kind == tok::kCase || child.kind == tok::kDefault) continue;
    int status = child.exec(f, child, result);
    if (status == kExecBreak) return kExecOk;
    if (status != kExecOk) return status;
  }
  return kExecOk;
}

namespace {

// Where a switch with a constant table reads its value in place: a temporary, an
// unqualified variable or a pure element (only the entry is found before anything
// runs); nullptr for its handlers to decide.
struct SwitchOnLocal {
  // An unset temporary gives nullptr, so the general evaluation runs and reports it.
  static const RValue* InPlace(ExecFrame& f, const ExecNode& n) {
    const RVariable& v = f.Local(n);
    return v.id != 0 ? &v.value : nullptr;
  }
};
struct SwitchOnUnqualified {
  static const RValue* InPlace(ExecFrame& f, const ExecNode& n) { return f.HintedUnqualified(n); }
};
template <class Element>
struct SwitchOnElement {
  static const RValue* InPlace(ExecFrame& f, const ExecNode& n) { return Element::template AnyCell<false>(f, n); }
};
struct SwitchOnAny {
  static const RValue* InPlace(ExecFrame&, const ExecNode&) { return nullptr; }
};

// The table maps a value to an entry; a negative entry means no label matches and nothing runs,
// else the entry's run of statements is executed with the same break handling as ExecSwitch.
template <class On>
int SwitchTableOn(ExecFrame& f, const ExecNode& n, RValue& result) {
  const SwitchTable& table = *n.cases;
  int32_t entry;
  // Otherwise a pure value with real labels to match goes the real way first; anything
  // else (and a missing variable, for its error) the general way.
  if (const RValue* in_place = On::InPlace(f, *n.a)) [[likely]] {
    entry = in_place->IsReal() ? table.EntryOf(in_place->Real()) : table.EntryOf(in_place->Str());
  } else if (RealResult real = n.a->real && table.HasReals() ? n.a->real(f, *n.a) : kUnknownReal; real.known) {
    entry = table.EntryOf(real.value);
  } else {
    RValue scratch;
    const RValue* value = n.a->eval(f, *n.a, scratch);
    if (!value) return kExecError;
    entry = value->IsReal() ? table.EntryOf(value->Real()) : table.EntryOf(value->Str());
  }
  if (entry < 0) return kExecOk;
  const SwitchTable::Run& run = table.RunOf(entry);
  for (const ExecNode* const* at = run.begin; at != run.end; ++at) {
    const ExecNode& child = **at;
    int status = child.exec(f, child, result);
    if (status == kExecBreak) return kExecOk;
    if (status != kExecOk) return status;
  }
  return kExecOk;
}

}  // namespace

// The in-place reader is chosen from the value node's handlers: temporaries, unqualified variables
// whose real handler is RealUnqualified, pure elements, and otherwise SwitchOnAny, which always
// takes the real or general way.
ExecHandler SwitchTableHandler(const ExecNode& value) {
  if (value.eval == EvalLocal) return SwitchTableOn<SwitchOnLocal>;
  if (value.eval == EvalUnqualified && value.real == RealUnqualified) return SwitchTableOn<SwitchOnUnqualified>;
  return WithPureElement(
      value, []<class Element>() -> ExecHandler { return SwitchTableOn<SwitchOnElement<Element>>; },
      []() -> ExecHandler { return SwitchTableOn<SwitchOnAny>; });
}

namespace {

// The step is recognised by its handler: it equals the one the compound assignment factory gives
// for -= of a real constant.
bool IsLocalDecrement(const ExecNode& n) {
  return n.exec == CompoundLocalAssignHandler(tok::kSubAssign, OperandShape::kRealConstant).exec;
}

// Stepping by a temporary, whose value is read every round as the body may change it.
bool IsStepByLocal(const ExecNode& n) {
  return n.exec == CompoundLocalAssignHandler(tok::kAddAssign, OperandShape::kLocal).exec ||
         n.exec == CompoundLocalAssignHandler(tok::kSubAssign, OperandShape::kLocal).exec;
}

// The loop made by make.template operator()<kBound>() for the bound's shape; nullptr for
// a bound it does not cover.
template <class Make>
ExecHandler CountingForBounded(const ExecNode& condition, OperandShape right, Make make) {
  // An unqualified bound without RealUnqualified falls through to the pure case, and an argument
  // or pure bound is covered only when it has a real handler.
  switch (right) {
    case OperandShape::kLocal: return make.template operator()<ForBound::kLocal>();
    case OperandShape::kRealConstant: return make.template operator()<ForBound::kConstant>();
    case OperandShape::kUnqualified:
      if (condition.b->real == RealUnqualified) return make.template operator()<ForBound::kUnqualified>();
      [[fallthrough]];
    case OperandShape::kArgument:
    case OperandShape::kPure: return condition.b->real ? make.template operator()<ForBound::kPure>() : nullptr;
    default: return nullptr;
  }
}

// A counting for whose counter is a variable of self (no `var`) stepped by a constant:
// its rounds run the body's own handler.
ExecHandler CountingForUnqualifiedHandler(const ExecNode& loop, OperandShape right) {
  // A step of 0 means the step is not one this loop covers, so no handler is made.
  if (UnqualifiedStepOrZero(*loop.c) == 0) return nullptr;
  return CountingForBounded(*loop.b, right, [&]<ForBound kBound>() -> ExecHandler {
    return PlainCountingLoop<UnqualifiedCounter>(loop, kBound, false);
  });
}

}  // namespace

// A nullptr result leaves the loop to its general handler; a local counter needs a binary
// condition and a step of increment, decrement or by a temporary, and the body's own counting_loop
// factory is tried before PlainCountingLoop.
ExecHandler CountingForHandler(ExecNode& loop, OperandShape left, OperandShape right) {
  const ExecNode& condition = *loop.b;
  const ExecNode& step = *loop.c;
  const ExecNode& body = *loop.d;
  if (condition.kind != tok::kBinary) return nullptr;
  if (left == OperandShape::kUnqualified) return CountingForUnqualifiedHandler(loop, right);
  if (left != OperandShape::kLocal) return nullptr;
  if (!IsLocalIncrement(step) && !IsLocalDecrement(step) && !IsStepByLocal(step)) return nullptr;
  const bool by_local = IsStepByLocal(step);
  return CountingForBounded(condition, right, [&]<ForBound kBound>() -> ExecHandler {
    if (body.counting_loop) {
      if (ExecHandler quick = body.counting_loop(loop, kBound, by_local)) return quick;
    }
    return PlainCountingLoop(loop, kBound, by_local);
  });
}

// Labels are read only by the switch handlers; one run anywhere else fails.
int ExecCaseOutsideSwitch(ExecFrame& f, const ExecNode& n, RValue&) {
  return f.Fail(n.pos, "Case statement only allowed inside switch statement.");
}

int ExecDefaultOutsideSwitch(ExecFrame& f, const ExecNode& n, RValue&) {
  return f.Fail(n.pos, "Default statement only allowed inside switch statement.");
}

int ExecNothing(ExecFrame&, const ExecNode&, RValue&) { return kExecOk; }

// Each listed name is declared in the globals; declaring one already there goes to Declare.
int ExecGlobalVar(ExecFrame& f, const ExecNode& n, RValue&) {
  for (const ExecNode* name : n.list) f.Globals().Declare(name->id);
  // The rest of this run reads self's variables in place again at once.
  if (const ExecProgram* program = f.code.Program()) program->ClearSitesIfBehind(f.Globals());
  return kExecOk;
}

int ExecNotAStatement(ExecFrame& f, const ExecNode& n, RValue&) { return f.Fail(n.pos, "Statement expected."); }

int ExecNotAProgram(ExecFrame& f, const ExecNode& n, RValue&) { return f.Fail(n.pos, "This is not a program."); }

}  // namespace qv
