#pragma once
// The state of one running piece of lowered code: self and other, the temporaries,
// the error path, and the general ways of reaching variables that the specialised
// handlers fall back on. Only the interpreter's own files include this.
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "script/exec_node.h"
#include "script/exec_program.h"
#include "script/script_engine.h"
#include "script/script_instance.h"
#include "script/token_kinds.h"
#include "script/variable_list.h"

namespace qv {

class CCode;

// The temporaries of one execution, a slot for each name the code declares with var.
// A slot's id stays 0 until the temporary is first assigned. A few slots live on the
// stack; more go to the heap.
class LocalSlots {
 public:
  explicit LocalSlots(int32_t count) : slots_(nullptr), count_(count) {
    if (count_ > 0) Make();
  }
  ~LocalSlots() {
    if (count_ > 0) Free();
  }
  LocalSlots(const LocalSlots&) = delete;
  LocalSlots& operator=(const LocalSlots&) = delete;
  RVariable* Data() { return slots_; }

 private:
  // Inline, as scripts that declare temporaries make and free them on every call.
  void Make() {
    void* raw = count_ <= kInline ? static_cast<void*>(inline_) : ::operator new(sizeof(RVariable) * size_t(count_));
    slots_ = static_cast<RVariable*>(raw);
    for (int32_t i = 0; i < count_; ++i) new (&slots_[i]) RVariable();
  }
  void Free() {
    for (int32_t i = 0; i < count_; ++i) slots_[i].~RVariable();
    if (count_ > kInline) ::operator delete(slots_);
  }

  static constexpr int32_t kInline = 4;
  alignas(RVariable) unsigned char inline_[kInline * sizeof(RVariable)];
  RVariable* slots_;
  int32_t count_;
};

// What a loop does with its body's status: go on, or leave with the status given.
inline bool LeavesLoop(int status, int& leave) {
  if (status == kExecOk || status == kExecContinue) return false;
  leave = status == kExecBreak ? kExecOk : status;
  return true;
}

// A loop's body; a block's statements run here as ExecBlock runs them, saving its call
// every round. `block`: the body is a block, known before the loop starts.
[[gnu::always_inline]] inline int RunBody(ExecFrame& f, const ExecNode& body, bool block, RValue& result) {
  if (!block) return body.exec(f, body, result);
  for (const ExecNode* child : body.list) {
    if (int status = child->exec(f, *child, result)) return status;
  }
  return kExecOk;
}

// Frees temporaries made by name out of line, so that making a frame stays small.
struct ExtraLocalsDeleter {
  void operator()(CVariableList* list) const;
};

struct ExecFrame {
  ExecFrame(ScriptEngine& engine_in, const CCode& code_in, ScriptInstance& self_in, ScriptInstance& other_in,
            RVariable* locals_in)
      : engine(engine_in), code(code_in), self(&self_in), other(&other_in), world(engine_in.World()),
        locals(locals_in), arguments(engine_in.ArgumentSlots()), self_vars(self_in.KnownVariables()) {}

  // Records the error at a source position; kExecError / nullptr for the caller to return.
  [[gnu::cold, gnu::noinline]] int Fail(int32_t pos, std::string_view message);
  [[gnu::cold, gnu::noinline]] const RValue* FailValue(int32_t pos, std::string_view message);

  // One loop round or script call; false (with the error recorded) past the limit.
  bool Step(const ExecNode& n) {
    if (engine.TakeStep()) [[likely]]
      return true;
    Fail(n.pos, "Execution step limit reached.");
    return false;
  }

  // 1 or 0 for a real condition; -1 after an error, with `message` for a string.
  int Truth(const ExecNode& n, const char* message) {
    if (n.real) {
      RealResult r = n.real(*this, n);
      if (r.known) [[likely]]
        return r.value >= 0.5 ? 1 : 0;
    }
    return TruthGeneral(n, message);
  }
  [[gnu::noinline]] int TruthGeneral(const ExecNode& n, const char* message);

  // The value of an expression copied into `dest`.
  bool EvalInto(const ExecNode& n, RValue& dest) {
    const RValue* v = n.eval(*this, n, dest);
    if (!v) return false;
    if (v != &dest) dest = *v;
    return true;
  }

  // An argument slot of the running script, where it stands.
  const RValue& Argument(int slot) const { return arguments[slot]; }

  // A temporary named by the code itself.
  RVariable& Local(const ExecNode& n) { return locals[n.slot]; }
  // Its value in place (nothing an expression does can move it), or MissingLocal's answer.
  const RValue* ReadLocal(const ExecNode& n) {
    const RVariable& v = locals[n.slot];
    if (v.id != 0) [[likely]]
      return &v.value;
    return MissingLocal(n);
  }
  // The value of a variable that does not exist (or an array element beyond its end):
  // 0 when uninitialised variables count as 0, else nullptr with the error at `pos`.
  [[gnu::cold, gnu::noinline]] const RValue* Missing(const ExecNode& n, int32_t index, RValue& scratch,
                                                     int32_t pos);
  // The same for a temporary read where it stands, with a constant 0.
  [[gnu::cold, gnu::noinline]] const RValue* MissingLocal(const ExecNode& n);

  // An array subscript: 0 to 31999.
  bool Subscript(const ExecNode& n, int32_t& out) {
    if (RealSubscript(n, out)) [[likely]]
      return true;
    return SubscriptGeneral(n, out);
  }
  // The same on the real path only: false for anything but a pure whole number in range.
  bool RealSubscript(const ExecNode& n, int32_t& out) {
    out = RealSubscriptOrNone(n);
    return out >= 0;
  }
  // The same as a value kept in a register: the subscript, or a negative number.
  [[gnu::always_inline]] int32_t RealSubscriptOrNone(const ExecNode& n) {
    double real;
    if (IsLocalSubscript(n)) {
      return LocalSubscriptOrNone(n);
    } else if (n.near_slot == kNearSum) {
      return SumSubscriptOrNone(n);
    } else if (n.kind == tok::kConstant) {
      if (!n.value.IsReal()) return -1;
      real = n.value.Real();
    } else {
      if (!n.real) return -1;
      RealResult r = n.real(*this, n);
      if (!r.known) return -1;
      real = r.value;
    }
    return WholeSubscriptOrNone(real);
  }
  // A temporary, or one plus a constant (ExecNode::near_slot), the common subscripts,
  // read in place; x - c is x + -c exactly, and anything unusual is left to the general way.
  static bool IsLocalSubscript(const ExecNode& n) { return n.near_slot >= 0; }
  [[gnu::always_inline]] int32_t LocalSubscriptOrNone(const ExecNode& n) {
    const RVariable& v = locals[n.near_slot];
    if (v.id == 0 || !v.value.IsReal()) return -1;
    return WholeSubscriptOrNone(v.value.Real() + n.near_offset);
  }
  // A kNearSum subscript computed as its operators compute it; anything but reals is
  // left to the general way.
  [[gnu::always_inline]] int32_t SumSubscriptOrNone(const ExecNode& n) {
    double l, r;
    const bool left = n.a->near_slot >= 0 ? NearTerm(*n.a, l) : NearPair(*n.a, l);
    return left && NearTerm(*n.b, r) ? WholeSubscriptOrNone(NearOperation(n.id, l, r)) : -1;
  }
  [[gnu::always_inline]] bool NearTerm(const ExecNode& n, double& out) {
    const RVariable& v = locals[n.near_slot];
    if (v.id == 0 || !v.value.IsReal()) return false;
    out = v.value.Real() + n.near_offset;
    return true;
  }
  [[gnu::always_inline]] bool NearPair(const ExecNode& n, double& out) {
    double l, r;
    if (!NearTerm(*n.a, l) || !NearTerm(*n.b, r)) return false;
    out = NearOperation(n.id, l, r);
    return true;
  }
  [[gnu::always_inline]] static double NearOperation(int32_t op, double l, double r) {
    return op == tok::kPlus ? l + r : op == tok::kMinus ? l - r : l * r;
  }
  [[gnu::always_inline]] static int32_t WholeSubscriptOrNone(double real) {
#if defined(__SSE2__)
    // The processor's truncation gives INT32_MIN for NaN and anything out of range, so
    // the converted-back test rejects those and fractions, and one unsigned test both
    // ends of the range.
    const int32_t whole = _mm_cvttsd_si32(_mm_set_sd(real));
    return whole == real && static_cast<uint32_t>(whole) < uint32_t{kArrayRowLength} ? whole : -1;
#else
    if (!(std::fabs(real) < kArrayRowLength)) return -1;
    const int32_t whole = static_cast<int32_t>(real);
    return whole == real && whole >= 0 ? whole : -1;
#endif
  }
  // Row and column of an element node with subscripts (b, and c for two) on the real
  // path; false when either is not a pure whole number in range.
  [[gnu::always_inline]] bool RealCell(const ExecNode& n, int32_t& row, int32_t& column) {
    if (!n.c) {
      row = 0;
      column = RealSubscriptOrNone(*n.b);
      return column >= 0;
    }
    row = RealSubscriptOrNone(*n.b);
    column = RealSubscriptOrNone(*n.c);
    return (row | column) >= 0;
  }
  // The combined index of a variable node's subscripts (b and c), either way.
  template <bool kRealPathOnly = false>
  bool IndexOf(const ExecNode& n, int32_t& index) {
    auto subscript = [this](const ExecNode& s, int32_t& out) {
      return kRealPathOnly ? RealSubscript(s, out) : Subscript(s, out);
    };
    index = 0;
    if (n.b && !subscript(*n.b, index)) return false;
    if (n.c) {
      int32_t column;
      if (!subscript(*n.c, column)) return false;
      index = index * kArrayRowLength + column;
    }
    return true;
  }

  // The same as a row and a column (both 0 without subscripts, row 0 with one), which
  // reach an element without taking a combined index apart again.
  template <bool kRealPathOnly = false>
  bool CellOf(const ExecNode& n, int32_t& row, int32_t& column) {
    auto subscript = [this](const ExecNode& s, int32_t& out) {
      return kRealPathOnly ? RealSubscript(s, out) : Subscript(s, out);
    };
    row = 0;
    column = 0;
    if (n.b && !subscript(*n.b, n.c ? row : column)) return false;
    return !n.c || subscript(*n.c, column);
  }

  // A user variable named without qualification: a global declared with globalvar,
  // or else a variable of self. nullptr when it (or the element) does not exist.
  const RValue* FindUnqualified(const ExecNode& n, int32_t row, int32_t column) {
    if (Globals().IsDeclared(n.id)) return Globals().List().FindAt(n.id, row, column, n.hint);
    return SelfLocals().FindAt(n.id, row, column, n.hint);
  }
  // The plain value of an unqualified name where the site's hint finds it in self's list;
  // nullptr for FindUnqualified to decide (a declared global, a host that does not name
  // its lists, a hint from another instance that keeps its variables in another order).
  RValue* HintedUnqualified(const ExecNode& n) {
    if (!NoneDeclared(n)) [[unlikely]]
      return nullptr;
    RVariable* v = self_vars->At(n.id, n.hint);
    return v ? &v->value : nullptr;
  }
  // Self's variables where the unqualified name n can only be one of them (globalvar did
  // not take it); nullptr for the general way to decide. None when self does not name
  // its list. Declaring one global must not send every other name the slow way: the
  // node's answer holds until globalvar next declares a name.
  const HintedVariables* SelfVarsFor(const ExecNode& n) const {
    if (!NoneDeclared(n)) [[unlikely]]
      return nullptr;
    return self_vars;
  }
  // Whether globalvar took none of the names n reads as variables of self. False also
  // where the node's stamp is older than the last declaration (ExecProgram::ClearSitesFor).
  bool NoneDeclared(const ExecNode& n) const {
    const GlobalVariables& globals = Globals();
    return !globals.AnyDeclared() || n.clear_generation == globals.Generation();
  }
  RValue& UnqualifiedElement(const ExecNode& n, int32_t row, int32_t column) {
    if (Globals().IsDeclared(n.id)) return Globals().List().ElementAt(n.id, row, column, n.hint);
    return SelfLocals().ElementAt(n.id, row, column, n.hint);
  }

  // A built-in variable of self that is a real field (see ExecNode::field), in place;
  // nullptr where its getter must decide.
  double* FieldOfSelf(const ExecNode& n) {
    if (!SelfHasFieldsOf(n.field_host)) [[unlikely]]
      return nullptr;
    return &(self->*n.field);
  }
  // Whether self's fields of that host kind are read in place.
  bool SelfHasFieldsOf(int32_t host) const { return self->HostKind() == host && engine.BuiltinVariableContext().game; }
  // Writes a real to such a field the way the node's field_write allows; false when
  // only its setter may.
  bool WriteField(const ExecNode& n, double* field, double value) {
    if (!n.field_write) return false;
    if (n.field_setter)
      n.field_setter(engine.BuiltinVariableContext(), *self, value);
    else
      *field = value;
    return true;
  }

  // Reached through the engine, so that making a frame does not copy it.
  GlobalVariables& Globals() const { return engine.Globals(); }

  // Self's variable list, asked of self once: an instance keeps its list while it lives.
  CVariableList& SelfLocals() {
    if (!self_locals) {
      CVariableList* known = self->KnownLocals();
      self_locals = known ? known : &self->Locals();
    }
    return *self_locals;
  }
  // Self and other change only through here, which forgets the list of the old self.
  void SetSelfAndOther(ScriptInstance* new_self, ScriptInstance* new_other) {
    self = new_self;
    other = new_other;
    self_locals = nullptr;
    self_vars = new_self->KnownVariables();
  }

  // Variables in general: the selector (evaluated when not fixed) and the combined
  // array index of a variable node; then reading or storing through them.
  bool ResolveTarget(const ExecNode& n, int32_t& selector, int32_t& index);
  const RValue* ReadFrom(int32_t selector, const ExecNode& n, int32_t index, RValue& scratch);
  // The instance a read from `selector` reads: self, other, the first of all or of an
  // object, or the instance of an id; nullptr for none and for the other selectors.
  ScriptInstance* InstanceNamed(int32_t selector) const;
  // The instance both a read from `selector` and a store to it reach, when a store
  // reaches only one: self, other, the instance of an id, an object's only instance.
  ScriptInstance* SoleInstanceNamed(int32_t selector) const;
  // As ReadFrom, but a missing variable is 0 or the unknown-variable error at `pos`.
  const RValue* Read(int32_t selector, const ExecNode& n, int32_t index, RValue& scratch, int32_t pos) {
    if (const RValue* v = ReadFrom(selector, n, index, scratch)) return v;
    return Missing(n, index, scratch, pos);
  }
  bool Store(int32_t selector, const ExecNode& n, int32_t index, const RValue& value);
  bool StoreInstance(ScriptInstance& inst, const ExecNode& n, int32_t index, const RValue& value);

  ScriptEngine& engine;
  const CCode& code;  // compiled, and not a constant
  ScriptInstance* self;
  ScriptInstance* other;
  InstanceWorld* world;
  RVariable* locals;
  // The argument slots: the engine's, or while a script that only returns a value of
  // its arguments is computed here, those values (ScriptEngine::LeafCall).
  RValue* arguments;
  CVariableList* self_locals = nullptr;
  // Where self's variables stand (ScriptInstance::KnownVariables), kept here as every
  // read of a variable of self asks for it.
  const HintedVariables* self_vars;
  // Temporaries that only a computed selector reaches, by a name the code never declares;
  // made when first needed, as most code never has any.
  std::unique_ptr<CVariableList, ExtraLocalsDeleter> extra_locals;

 private:
  bool SubscriptGeneral(const ExecNode& n, int32_t& out);
  const RValue* ReadInstance(ScriptInstance* inst, const ExecNode& n, int32_t index, RValue& scratch);
  const RValue* ReadLocalById(const ExecNode& n, int32_t index);
  RValue& LocalElementById(const ExecNode& n, int32_t index);
};

}  // namespace qv
