/*
 * Carries out the frame's general paths: recording errors, standing in for missing variables,
 * judging truth and subscripts when the inline real paths cannot, and reading and storing
 * variables by selector. A read goes from ReadFrom to a temporary by slot or name, the global
 * list, or ReadInstance on the instance InstanceNamed picks, with Read adding Missing. Store
 * mirrors this, writing through LocalElementById, the global list or StoreInstance. Errors go to
 * the engine's list against the code and a source position, and callers pass up kExecError or
 * nullptr.
 */
#include "script/exec_frame.h"

#include <cmath>
#include <string>

#include "script/ccode.h"
#include "script/script_instance.h"
#include "script/token_kinds.h"

namespace qv {

void ExtraLocalsDeleter::operator()(CVariableList* list) const { delete list; }

int ExecFrame::Fail(int32_t pos, std::string_view message) {
  // The return value lets callers write return Fail(...) to stop with kExecError.
  engine.Errors().Record(code, pos, message);
  return kExecError;
}

const RValue* ExecFrame::FailValue(int32_t pos, std::string_view message) {
  Fail(pos, message);
  return nullptr;
}

const RValue* ExecFrame::Missing(const ExecNode& n, int32_t index, RValue& scratch, int32_t pos) {
  // With uninitialised variables counting as 0, a missing variable or element reads 0 and no error
  // is recorded.
  if (engine.TreatUninitialisedAsZero()) {
    scratch.SetReal(0);
    return &scratch;
  }
  std::string text = "Unknown variable " + engine.VariableName(n.id);
  if (index != 0) text += " or array index out of bounds";
  return FailValue(pos, text);
}

const RValue* ExecFrame::MissingLocal(const ExecNode& n) {
  // Missing writes into a scratch that dies on return, so the 0 handed out is this static one,
  // which outlives the call.
  static const RValue zero;
  RValue scratch;
  return Missing(n, 0, scratch, n.pos) ? &zero : nullptr;
}

int ExecFrame::TruthGeneral(const ExecNode& n, const char* message) {
  // Handlers that test reads of reals inline leave other kinds here; the node's own real
  // path may still know (two strings compared in place).
  if (n.real) {
    RealResult r = n.real(*this, n);
    if (r.known) return r.value >= 0.5 ? 1 : 0;
  }
  RValue scratch;
  const RValue* c = n.eval(*this, n, scratch);
  // nullptr means the error is already recorded, so -1 is returned without another.
  if (!c) return -1;
  if (c->IsString()) return Fail(n.pos, message);
  return c->Real() >= 0.5 ? 1 : 0;
}

bool ExecFrame::SubscriptGeneral(const ExecNode& n, int32_t& out) {
  RValue scratch;
  const RValue* v = n.eval(*this, n, scratch);
  if (!v) return false;
  double real = v->Real();
  if (v->IsReal() && real >= 0 && real < kArrayRowLength) {
    int32_t whole = static_cast<int32_t>(real);
    if (whole == real) {
      out = whole;
      return true;
    }
  }
  if (v->IsString()) return FailValue(n.pos, "Wrong type of array index");
  // Otherwise rounded to nearest in the default mode: 2.4 gives 2, and -0.4 gives -0.0, which is
  // not below 0 and so reads index 0.
  double r = std::nearbyint(v->Real());
  if (std::isnan(r)) throw ScriptFault("array index is not a number");
  if (r < 0) return FailValue(n.pos, "Negative array index");
  if (r >= kArrayRowLength) return FailValue(n.pos, "Array index >= 32000");
  out = static_cast<int32_t>(r);
  return true;
}

bool ExecFrame::ResolveTarget(const ExecNode& n, int32_t& selector, int32_t& index) {
  index = 0;
  if (n.kind == tok::kSimpleVariable) {
    selector = n.instance;
    return true;
  }
  if (!n.a) {
    selector = n.instance;
  } else {
    RValue inst;
    // A computed selector must be a real; it is rounded to an int32 selector before the subscripts
    // are taken.
    if (!EvalInto(*n.a, inst)) return false;
    if (inst.IsString()) return FailValue(n.a->pos, "Wrong type of variable index");
    selector = RoundToInt32(inst.Real());
  }
  return IndexOf(n, index);
}

const RValue* ExecFrame::ReadLocalById(const ExecNode& n, int32_t index) {
  // A node without a slot looks its name up in the program; a name with no slot lives only in
  // extra_locals, if it was made.
  int32_t slot = n.slot >= 0 ? n.slot : code.Program()->LocalSlot(n.id);
  if (slot < 0) return extra_locals ? extra_locals->Find(n.id, index, n.hint) : nullptr;
  const RVariable& v = locals[slot];
  // Id 0 marks a slot never assigned, which reads as missing.
  return v.id != 0 ? CVariableList::ElementOf(v, index) : nullptr;
}

RValue& ExecFrame::LocalElementById(const ExecNode& n, int32_t index) {
  int32_t slot = n.slot >= 0 ? n.slot : code.Program()->LocalSlot(n.id);
  if (slot < 0) {
    // A store by a name with no slot makes extra_locals on first need.
    if (!extra_locals) extra_locals.reset(new CVariableList());
    return extra_locals->Element(n.id, index, n.hint);
  }
  RVariable& v = locals[slot];
  // Setting the id marks the slot assigned, so later reads find it; GrowTo extends the array to
  // reach index.
  v.id = n.id;
  return CVariableList::GrowTo(v, index);
}

const RValue* ExecFrame::ReadInstance(ScriptInstance* inst, const ExecNode& n, int32_t index, RValue& scratch) {
  if (!inst) return nullptr;
  // Ids below kBuiltinVariableLimit are built-ins, read by the registry into scratch; an id it
  // does not know is missing.
  if (n.id < kBuiltinVariableLimit) {
    BuiltinVariableRegistry& vars = engine.Variables();
    if (!vars.Valid(n.id)) return nullptr;
    vars.At(n.id).Read(engine.BuiltinVariableContext(), *inst, index, scratch);
    return &scratch;
  }
  return inst->Locals().Find(n.id, index, n.hint);
}

const RValue* ExecFrame::ReadFrom(int32_t selector, const ExecNode& n, int32_t index, RValue& scratch) {
  switch (selector) {
    case sel::kUnqualified:
      // An unqualified name is a global only once globalvar declared it; otherwise it belongs to
      // self.
      if (Globals().IsDeclared(n.id)) return Globals().List().Find(n.id, index, n.hint);
      return ReadInstance(self, n, index, scratch);
    case sel::kLocal: return ReadLocalById(n, index);
    case sel::kGlobal: return Globals().List().Find(n.id, index, n.hint);
    default: return ReadInstance(InstanceNamed(selector), n, index, scratch);
  }
}

ScriptInstance* ExecFrame::InstanceNamed(int32_t selector) const {
  switch (selector) {
    case sel::kSelf: return self;
    case sel::kOther: return other;
    case sel::kAll: return world ? world->FirstOf(sel::kAll) : nullptr;
    default:
      if (!world || selector < 0) return nullptr;
      // Below kFirstInstanceId a selector names an object, read from the first of its instances;
      // from there up, an instance id.
      if (selector < sel::kFirstInstanceId) return world->FirstOf(selector);
      return world->FindById(selector);
  }
}

ScriptInstance* ExecFrame::SoleInstanceNamed(int32_t selector) const {
  switch (selector) {
    case sel::kSelf: return self;
    case sel::kOther: return other;
    default:
      if (!world || selector < 0) return nullptr;
      if (selector >= sel::kFirstInstanceId) return world->FindById(selector);
      // A store reaches every unmarked instance listed, a read the first of them.
      if (world->ListLength(selector) != 1) return nullptr;
      ScriptInstance* inst = world->ListAt(selector, 0);
      return inst && !inst->IsMarked() ? inst : nullptr;
  }
}

bool ExecFrame::StoreInstance(ScriptInstance& inst, const ExecNode& n, int32_t index, const RValue& value) {
  if (n.id < kBuiltinVariableLimit) {
    BuiltinVariableRegistry& vars = engine.Variables();
    // A built-in without a setter cannot be stored; otherwise the setter's answer is the result.
    if (!vars.Valid(n.id) || !vars.At(n.id).set) return false;
    return vars.At(n.id).set(engine.BuiltinVariableContext(), inst, index, value);
  }
  inst.Locals().Element(n.id, index, n.hint) = value;
  return true;
}

bool ExecFrame::Store(int32_t selector, const ExecNode& n, int32_t index, const RValue& value) {
  switch (selector) {
    case sel::kUnqualified:
      if (Globals().IsDeclared(n.id)) {
        Globals().List().Element(n.id, index, n.hint) = value;
        return true;
      }
      return StoreInstance(*self, n, index, value);
    case sel::kSelf: return StoreInstance(*self, n, index, value);
    case sel::kOther: return StoreInstance(*other, n, index, value);
    case sel::kLocal: LocalElementById(n, index) = value; return true;
    case sel::kGlobal: Globals().List().Element(n.id, index, n.hint) = value; return true;
    case sel::kNoone: return false;
    default: break;
  }
  // Negative selectors other than the all selector store nothing and fail; without a world nothing
  // is stored, yet the store succeeds.
  if (selector < 0 && selector != sel::kAll) return false;
  if (!world) return true;
  if (selector >= sel::kFirstInstanceId) {
    ScriptInstance* inst = world->FindById(selector);
    // An id with no instance is not a failure.
    return inst ? StoreInstance(*inst, n, index, value) : true;
  }
  // Every unmarked instance of the set; the outcome is that of the last one.
  bool ok = true;
  // An empty set stores nothing and succeeds.
  size_t count = world->ListLength(selector);
  for (size_t i = 0; i < count; ++i) {
    ScriptInstance* inst = world->ListAt(selector, i);
    if (inst && !inst->IsMarked()) ok = StoreInstance(*inst, n, index, value);
  }
  return ok;
}

}  // namespace qv
