// The tree walker: runs compiled code trees for a self and an other instance.
#include <cmath>

#include "script/ccode.h"
#include "script/operators.h"
#include "script/script_engine.h"
#include "script/script_instance.h"
#include "script/token_kinds.h"
#include "script/value_buffer.h"
#include "script/variable_list.h"

namespace qv {

namespace {

// Statement status.
constexpr int kOk = 0;
constexpr int kError = -1;
constexpr int kExitCode = -2;
constexpr int kBreakLoop = -3;
constexpr int kContinueLoop = -4;

int32_t CompoundOperator(int32_t assignment) {
  switch (assignment) {
    case tok::kAddAssign: return tok::kPlus;
    case tok::kSubAssign: return tok::kMinus;
    case tok::kMulAssign: return tok::kTimes;
    case tok::kDivAssign: return tok::kSlash;
    case tok::kOrAssign: return tok::kBitOr;
    case tok::kAndAssign: return tok::kBitAnd;
    default: return tok::kBitXor;
  }
}

// The common operators on two reals, inline; false for the others.
inline bool FastRealBinary(int32_t op, double l, double r, double& out) {
  switch (op) {
    case tok::kPlus: out = l + r; break;
    case tok::kMinus: out = l - r; break;
    case tok::kTimes: out = l * r; break;
    case tok::kLess: out = (l - r) < -kCompareEpsilon ? 1.0 : 0.0; return true;
    case tok::kLessEqual: out = (l - r) <= kCompareEpsilon ? 1.0 : 0.0; return true;
    case tok::kGreater: out = (l - r) > kCompareEpsilon ? 1.0 : 0.0; return true;
    case tok::kGreaterEqual: out = (l - r) >= -kCompareEpsilon ? 1.0 : 0.0; return true;
    case tok::kEqual:
    case tok::kAssign: out = (l - r) > -kCompareEpsilon && (l - r) < kCompareEpsilon ? 1.0 : 0.0; return true;
    case tok::kMod:
    case tok::kDiv: {
      // Quotients that fit 64 bits; zero divisors and the rest take the careful path.
      if (r == 0) return false;
      double q = l / r;
      if (!(q > -9.0e18 && q < 9.0e18)) return false;
      double t = static_cast<double>(static_cast<int64_t>(q));
      out = op == tok::kDiv ? t : l - t * r;
      break;
    }
    default: return false;
  }
  // A non-finite sum, difference or product takes the careful path, which faults.
  return std::isfinite(out);
}

class Executor {
 public:
  Executor(ScriptEngine& engine, const CCode& code, ScriptInstance& self, ScriptInstance& other)
      : engine_(engine), code_(code), self_(&self), other_(&other), globals_(engine.Globals()),
        world_(engine.World()) {}

  int Exec(const RToken& n, RValue& result);
  bool Eval(const RToken& n, RValue& dest);
  // The value without a copy where it is safe to point at (constants and
  // temporaries, which no nested call can move); otherwise evaluated into scratch.
  // nullptr after an error.
  const RValue* EvalRef(const RToken& n, RValue& scratch) {
    if (n.kind == tok::kConstant) return &n.value;
    if (n.kind == tok::kSimpleVariable && n.instance == sel::kLocal) {
      if (const RValue* v = temps_.Find(n.id, 0, n.place_hint)) return v;
    }
    return Eval(n, scratch) ? &scratch : nullptr;
  }

 private:
  [[gnu::cold, gnu::noinline]] int Fail(int32_t pos, std::string_view message) {
    engine_.Errors().Record(code_, pos, message);
    return kError;
  }
  [[gnu::cold, gnu::noinline]] bool FailValue(int32_t pos, std::string_view message) {
    Fail(pos, message);
    return false;
  }

  // Variables.
  bool ResolveTarget(const RToken& n, int32_t& selector, int32_t& index);
  bool Subscript(const RToken& n, int32_t& out);
  const RValue* ReadFrom(int32_t selector, const RToken& n, int32_t index, RValue& scratch);
  const RValue* ReadInstance(ScriptInstance* inst, const RToken& n, int32_t index, RValue& scratch);
  // The value, 0 for a missing one when uninitialised variables count as 0, or nullptr
  // after recording the unknown-variable error at `pos`.
  const RValue* Read(int32_t selector, const RToken& n, int32_t index, RValue& scratch, int32_t pos);
  bool Store(int32_t selector, const RToken& n, int32_t index, const RValue& value);
  bool StoreInstance(ScriptInstance& inst, const RToken& n, int32_t index, const RValue& value);
  [[gnu::cold, gnu::noinline]] std::string UnknownVariable(int32_t id, int32_t index) const {
    std::string text = "Unknown variable " + engine_.VariableName(id);
    if (index != 0) text += " or array index out of bounds";
    return text;
  }

  // Expressions.
  bool EvalBinary(const RToken& n, RValue& dest);
  bool Call(const RToken& n, RValue& dest);

  // Statements.
  int Assign(const RToken& n, RValue& result);
  int While(const RToken& n, RValue& result);
  int DoUntil(const RToken& n, RValue& result);
  int For(const RToken& n, RValue& result);
  int Repeat(const RToken& n, RValue& result);
  int With(const RToken& n, RValue& result);
  int WithOne(ScriptInstance& inst, const RToken& body, RValue& result);
  int Switch(const RToken& n, RValue& result);
  bool Condition(const RToken& n, const char* message, bool& truth);
  bool Step(const RToken& n) {
    if (engine_.TakeStep()) return true;
    Fail(n.pos, "Execution step limit reached.");
    return false;
  }

  ScriptEngine& engine_;
  const CCode& code_;
  ScriptInstance* self_;
  ScriptInstance* other_;
  GlobalVariables& globals_;
  InstanceWorld* world_;
  CVariableList temps_;
};

// ---- variables ----

bool Executor::Subscript(const RToken& n, int32_t& out) {
  RValue scratch;
  const RValue* v = EvalRef(n, scratch);
  if (!v) return false;
  if (v->IsString()) return FailValue(n.pos, "Wrong type of array index");
  double real = v->Real();
  if (real >= 0 && real < kArrayRowLength) {
    int32_t whole = static_cast<int32_t>(real);
    if (whole == real) {
      out = whole;
      return true;
    }
  }
  double r = std::nearbyint(real);
  if (std::isnan(r)) throw ScriptFault("array index is not a number");
  if (r < 0) return FailValue(n.pos, "Negative array index");
  if (r >= kArrayRowLength) return FailValue(n.pos, "Array index >= 32000");
  out = static_cast<int32_t>(r);
  return true;
}

bool Executor::ResolveTarget(const RToken& n, int32_t& selector, int32_t& index) {
  index = 0;
  if (n.kind == tok::kSimpleVariable) {
    selector = n.instance;
    return true;
  }
  if (n.fixed_instance) {
    selector = n.instance;
  } else {
    RValue inst;
    if (!Eval(n.children[0], inst)) return false;
    if (inst.IsString()) return FailValue(n.children[0].pos, "Wrong type of variable index");
    selector = RoundToInt32(inst.Real());
  }
  if (n.children.size() >= 2 && !Subscript(n.children[1], index)) return false;
  if (n.children.size() >= 3) {
    int32_t column;
    if (!Subscript(n.children[2], column)) return false;
    index = index * kArrayRowLength + column;
  }
  return true;
}

const RValue* Executor::ReadInstance(ScriptInstance* inst, const RToken& n, int32_t index, RValue& scratch) {
  if (!inst) return nullptr;
  if (n.id < kBuiltinVariableLimit) {
    BuiltinVariableRegistry& vars = engine_.Variables();
    if (!vars.Valid(n.id)) return nullptr;
    vars.At(n.id).get(engine_, *inst, index, scratch);
    return &scratch;
  }
  return inst->Locals().Find(n.id, index, n.place_hint);
}

const RValue* Executor::ReadFrom(int32_t selector, const RToken& n, int32_t index, RValue& scratch) {
  switch (selector) {
    case sel::kUnqualified:
      if (globals_.IsDeclared(n.id)) return globals_.List().Find(n.id, index, n.place_hint);
      return ReadInstance(self_, n, index, scratch);
    case sel::kSelf: return ReadInstance(self_, n, index, scratch);
    case sel::kOther: return ReadInstance(other_, n, index, scratch);
    case sel::kLocal: return temps_.Find(n.id, index, n.place_hint);
    case sel::kGlobal: return globals_.List().Find(n.id, index, n.place_hint);
    case sel::kAll: return world_ ? ReadInstance(world_->FirstOf(sel::kAll), n, index, scratch) : nullptr;
    default:
      if (!world_ || selector < 0) return nullptr;
      if (selector < sel::kFirstInstanceId) return ReadInstance(world_->FirstOf(selector), n, index, scratch);
      return ReadInstance(world_->FindById(selector), n, index, scratch);
  }
}

const RValue* Executor::Read(int32_t selector, const RToken& n, int32_t index, RValue& scratch, int32_t pos) {
  if (const RValue* v = ReadFrom(selector, n, index, scratch)) return v;
  if (engine_.TreatUninitialisedAsZero()) {
    scratch.SetReal(0);
    return &scratch;
  }
  Fail(pos, UnknownVariable(n.id, index));
  return nullptr;
}

bool Executor::StoreInstance(ScriptInstance& inst, const RToken& n, int32_t index, const RValue& value) {
  if (n.id < kBuiltinVariableLimit) {
    BuiltinVariableRegistry& vars = engine_.Variables();
    if (!vars.Valid(n.id) || !vars.At(n.id).set) return false;
    return vars.At(n.id).set(engine_, inst, index, value);
  }
  inst.Locals().Element(n.id, index, n.place_hint) = value;
  return true;
}

bool Executor::Store(int32_t selector, const RToken& n, int32_t index, const RValue& value) {
  switch (selector) {
    case sel::kUnqualified:
      if (globals_.IsDeclared(n.id)) {
        globals_.List().Element(n.id, index, n.place_hint) = value;
        return true;
      }
      return StoreInstance(*self_, n, index, value);
    case sel::kSelf: return StoreInstance(*self_, n, index, value);
    case sel::kOther: return StoreInstance(*other_, n, index, value);
    case sel::kLocal: temps_.Element(n.id, index, n.place_hint) = value; return true;
    case sel::kGlobal: globals_.List().Element(n.id, index, n.place_hint) = value; return true;
    case sel::kNoone: return false;
    default: break;
  }
  if (selector < 0 && selector != sel::kAll) return false;
  if (!world_) return true;
  if (selector >= sel::kFirstInstanceId) {
    ScriptInstance* inst = world_->FindById(selector);
    return inst ? StoreInstance(*inst, n, index, value) : true;
  }
  // Every unmarked instance of the set; the outcome is that of the last one.
  bool ok = true;
  size_t count = world_->ListLength(selector);
  for (size_t i = 0; i < count; ++i) {
    ScriptInstance* inst = world_->ListAt(selector, i);
    if (inst && !inst->IsMarked()) ok = StoreInstance(*inst, n, index, value);
  }
  return ok;
}

// ---- expressions ----

bool Executor::Eval(const RToken& n, RValue& dest) {
  switch (n.kind) {
    case tok::kConstant: dest = n.value; return true;
    case tok::kSimpleVariable: {
      if (n.instance == sel::kLocal) {
        // Temporaries: the loop counters and sums of most code.
        if (const RValue* v = temps_.Find(n.id, 0, n.place_hint)) {
          dest = *v;
          return true;
        }
      }
      if (n.id < kBuiltinVariableLimit && (n.instance == sel::kUnqualified || n.instance == sel::kSelf) &&
          engine_.Variables().Valid(n.id)) {
        // A built-in of the running instance (the arguments, x, y, ...): straight into dest.
        engine_.Variables().At(n.id).get(engine_, *self_, 0, dest);
        return true;
      }
      RValue scratch;
      const RValue* v = Read(n.instance, n, 0, scratch, n.pos);
      if (!v) return false;
      dest = *v;
      return true;
    }
    case tok::kVariable: {
      int32_t selector, index;
      if (!ResolveTarget(n, selector, index)) return false;
      RValue scratch;
      const RValue* v = Read(selector, n, index, scratch, n.pos);
      if (!v) return false;
      dest = *v;
      return true;
    }
    case tok::kBinary: return EvalBinary(n, dest);
    case tok::kUnary: {
      if (!Eval(n.children[0], dest)) return false;
      if (const char* error = ApplyUnary(n.id, dest)) return FailValue(n.children[0].pos, error);
      return true;
    }
    case tok::kFunction: return Call(n, dest);
    default: return FailValue(n.pos, "(Sub-)expression expected.");
  }
}

bool Executor::EvalBinary(const RToken& n, RValue& dest) {
  const RToken& right = n.children[1];
  RValue left_scratch, right_scratch;
  const RValue* l = EvalRef(n.children[0], left_scratch);
  if (!l) return false;
  const RValue* r = EvalRef(right, right_scratch);
  if (!r) return false;
  if (l->IsReal() && r->IsReal()) {
    double out;
    if (!FastRealBinary(n.id, l->Real(), r->Real(), out)) {
      if (const char* error = ApplyRealBinary(n.id, l->Real(), r->Real(), out)) return FailValue(right.pos, error);
    }
    dest.SetReal(out);
    return true;
  }
  dest = *l;
  if (const char* error = ApplyBinary(n.id, dest, *r)) return FailValue(right.pos, error);
  return true;
}

bool Executor::Call(const RToken& n, RValue& dest) {
  int32_t argc = static_cast<int32_t>(n.children.size());
  ValueBuffer<kMaxCallArguments> buffer(argc);
  RValue* args = buffer.Data();
  for (int32_t i = 0; i < argc; ++i) {
    if (!Eval(n.children[static_cast<size_t>(i)], args[i])) return false;
  }
  if (n.id >= kFirstExtensionFunctionId) {
    CallContext call{engine_, *self_, *other_, argc, args, dest};
    if (engine_.CallExtension(n.id - kFirstExtensionFunctionId, call)) return true;
    if (!engine_.Errors().HasError()) Fail(n.pos, "Extension function failed.");
    return false;
  }
  if (n.id >= kFirstScriptFunctionId) {
    if (!Step(n)) return false;
    if (engine_.ScriptCall(n.id - kFirstScriptFunctionId, *self_, *other_, dest, args, argc)) return true;
    // A call that failed without saying why still names the problem.
    if (!engine_.Errors().HasError()) Fail(n.pos, "Trying to execute non-existing script.");
    return false;
  }
  const FunctionRegistry::Entry& entry = engine_.Functions().At(n.id);
  RValue result;
  CallContext call{engine_, *self_, *other_, argc, args, result};
  entry.handler(call);
  dest = std::move(result);
  return true;
}

// ---- statements ----

int Executor::Exec(const RToken& n, RValue& result) {
  switch (n.kind) {
    case tok::kAssign: return Assign(n, result);
    case tok::kFunction: return Call(n, result) ? kOk : kError;
    case tok::kBlock:
      for (const RToken& child : n.children) {
        if (int status = Exec(child, result)) return status;
      }
      return kOk;
    case tok::kIf: {
      bool truth = false;
      if (!Condition(n.children[0], "Expression expected", truth)) return kError;
      if (truth) return Exec(n.children[1], result);
      return n.children.size() > 2 ? Exec(n.children[2], result) : kOk;
    }
    case tok::kWhile: return While(n, result);
    case tok::kDo: return DoUntil(n, result);
    case tok::kFor: return For(n, result);
    case tok::kRepeat: return Repeat(n, result);
    case tok::kExit: return kExitCode;
    case tok::kBreak: return kBreakLoop;
    case tok::kContinue: return kContinueLoop;
    case tok::kWith: return With(n, result);
    case tok::kReturn: return Eval(n.children[0], result) ? kExitCode : kError;
    case tok::kSwitch: return Switch(n, result);
    case tok::kCase: return Fail(n.pos, "Case statement only allowed inside switch statement.");
    case tok::kDefault: return Fail(n.pos, "Default statement only allowed inside switch statement.");
    case tok::kVar: return kOk;
    case tok::kGlobalVar:
      for (const RToken& name : n.children) globals_.Declare(name.id);
      return kOk;
    default: return Fail(n.pos, "Statement expected.");
  }
}

int Executor::Assign(const RToken& n, RValue& result) {
  const RToken& target = n.children[0];
  int32_t selector, index;
  if (!ResolveTarget(target, selector, index)) return kError;
  if (n.id == tok::kAssign) {
    if (!Eval(n.children[1], result)) return kError;
  } else {
    RValue value_scratch;
    const RValue* value = EvalRef(n.children[1], value_scratch);
    if (!value) return kError;
    RValue scratch;
    const RValue* current = Read(selector, target, index, scratch, n.pos);
    if (!current) return kError;
    int32_t op = CompoundOperator(n.id);
    if (current->IsReal() && value->IsReal()) {
      double out;
      if (!FastRealBinary(op, current->Real(), value->Real(), out)) {
        if (const char* error = ApplyRealBinary(op, current->Real(), value->Real(), out)) return Fail(n.pos, error);
      }
      result.SetReal(out);
    } else {
      RValue combined = *current;
      if (const char* error = ApplyBinary(op, combined, *value)) return Fail(n.pos, error);
      result = std::move(combined);
    }
  }
  if (!Store(selector, target, index, result)) return Fail(n.pos, "Cannot assign to the variable");
  return kOk;
}

bool Executor::Condition(const RToken& n, const char* message, bool& truth) {
  RValue scratch;
  const RValue* c = EvalRef(n, scratch);
  if (!c) return false;
  if (c->IsString()) return FailValue(n.pos, message);
  truth = c->Real() >= 0.5;
  return true;
}

int Executor::While(const RToken& n, RValue& result) {
  for (;;) {
    if (!Step(n)) return kError;
    bool truth = false;
    if (!Condition(n.children[0], "Boolean expression expected", truth)) return kError;
    if (!truth) return kOk;
    int status = Exec(n.children[1], result);
    if (status == kBreakLoop) return kOk;
    if (status != kOk && status != kContinueLoop) return status;
  }
}

int Executor::DoUntil(const RToken& n, RValue& result) {
  for (;;) {
    if (!Step(n)) return kError;
    int status = Exec(n.children[0], result);
    if (status == kBreakLoop) return kOk;
    if (status != kOk && status != kContinueLoop) return status;
    bool truth = false;
    if (!Condition(n.children[1], "Boolean expression expected", truth)) return kError;
    if (truth) return kOk;
  }
}

int Executor::For(const RToken& n, RValue& result) {
  RValue scratch;
  if (int status = Exec(n.children[0], scratch)) return status;
  for (;;) {
    if (!Step(n)) return kError;
    bool truth = false;
    if (!Condition(n.children[1], "Expression expected", truth)) return kError;
    if (!truth) return kOk;
    int status = Exec(n.children[3], result);
    if (status == kBreakLoop) return kOk;
    if (status != kOk && status != kContinueLoop) return status;
    if (int step = Exec(n.children[2], scratch)) return step;
  }
}

int Executor::Repeat(const RToken& n, RValue& result) {
  RValue count;
  if (!Eval(n.children[0], count)) return kError;
  if (count.IsString()) return Fail(n.children[0].pos, "Repeat count must be a number");
  int64_t times = RoundToInt64(count.Real());
  for (int64_t i = 0; i < times; ++i) {
    if (!Step(n)) return kError;
    int status = Exec(n.children[1], result);
    if (status == kBreakLoop) return kOk;
    if (status != kOk && status != kContinueLoop) return status;
  }
  return kOk;
}

int Executor::WithOne(ScriptInstance& inst, const RToken& body, RValue& result) {
  ScriptInstance* saved_self = self_;
  ScriptInstance* saved_other = other_;
  self_ = &inst;
  other_ = saved_self;
  int status = Exec(body, result);
  self_ = saved_self;
  other_ = saved_other;
  return status;
}

int Executor::With(const RToken& n, RValue& result) {
  const RToken& body = n.children[1];
  RValue v;
  if (!Eval(n.children[0], v)) return kError;
  if (v.IsString()) return Fail(n.children[0].pos, "Object id expected");
  int32_t target = RoundToInt32(v.Real());
  switch (target) {
    case sel::kLocal: return Fail(n.pos, "Cannot use local in with statement.");
    case sel::kGlobal: return Fail(n.pos, "Cannot use global in with statement.");
    case sel::kNoone: return kOk;
    case sel::kSelf:
    case sel::kUnqualified: {
      int status = WithOne(*self_, body, result);
      return status == kContinueLoop ? kOk : status;
    }
    case sel::kOther: {
      int status = WithOne(*other_, body, result);
      return status == kContinueLoop ? kOk : status;
    }
    default: break;
  }
  if ((target < 0 && target != sel::kAll) || !world_) return kOk;
  if (target >= sel::kFirstInstanceId) {
    ScriptInstance* inst = world_->FindById(target);
    if (!inst) return kOk;
    int status = WithOne(*inst, body, result);
    return status == kContinueLoop ? kOk : status;
  }
  // Instances added while the loop runs are not visited.
  size_t count = world_->ListLength(target);
  for (size_t i = 0; i < count; ++i) {
    ScriptInstance* inst = world_->ListAt(target, i);
    if (!inst || inst->IsMarked()) continue;
    int status = WithOne(*inst, body, result);
    if (status == kBreakLoop) return kOk;
    if (status != kOk && status != kContinueLoop) return status;
  }
  return kOk;
}

int Executor::Switch(const RToken& n, RValue& result) {
  RValue value_scratch;
  const RValue* found = EvalRef(n.children[0], value_scratch);
  if (!found) return kError;
  const RValue& value = *found;
  size_t selected = 0;
  for (size_t i = 1; i < n.children.size() && selected == 0; ++i) {
    const RToken& label = n.children[i];
    if (label.kind == tok::kDefault) {
      selected = i;
    } else if (label.kind == tok::kCase) {
      RValue scratch;
      const RValue* v = EvalRef(label.children[0], scratch);
      if (!v) return kError;
      // Labels match exactly: no tolerance for reals.
      bool same = v->Kind() == value.Kind() && (v->IsReal() ? v->Real() == value.Real() : v->Str() == value.Str());
      if (same) selected = i;
    }
  }
  if (selected == 0) return kOk;
  for (size_t i = selected + 1; i < n.children.size(); ++i) {
    const RToken& child = n.children[i];
    if (child.kind == tok::kCase || child.kind == tok::kDefault) continue;
    int status = Exec(child, result);
    if (status == kBreakLoop) return kOk;
    if (status != kOk) return status;
  }
  return kOk;
}

}  // namespace

bool ScriptEngine::Execute(ScriptInstance& self, ScriptInstance& other, const CCode& code, RValue& result) {
  errors_.ClearFlag();
  if (!code.IsCompiled()) {
    errors_.Record(code, 0, "Internal Error: Executing non-compiled code.");
    return false;
  }
  if (code.Kind() == CCode::kConstantExpression) {
    result = code.Constant();
    return true;
  }
  if (!EnterExecution(code, 0)) return false;
  struct Leave {
    ScriptEngine& engine;
    ~Leave() { engine.LeaveExecution(); }
  } leave{*this};
  Executor executor(*this, code, self, other);
  const RToken& root = code.Root();
  if (code.Kind() == CCode::kExpression) return executor.Eval(root, result);
  if (root.kind == tok::kEmptyProgram) return true;
  if (root.kind != tok::kBlock) {
    errors_.Record(code, root.pos, "This is not a program.");
    return false;
  }
  return executor.Exec(root, result) != kError;
}

}  // namespace qv
