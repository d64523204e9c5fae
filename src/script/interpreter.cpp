// Running compiled code: the lowered nodes of a piece of code, for a self and an other,
// directly or as a script called with arguments.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "script/ccode.h"
#include "script/exec_arguments.h"
#include "script/exec_frame.h"
#include "script/exec_handlers.h"
#include "script/exec_program.h"
#include "script/script_engine.h"

namespace qv {

namespace {

// A program's statements run here, without a call of its root block's own handler,
// exactly as that handler runs them.
[[gnu::always_inline]] inline int RunScriptBody(ExecFrame& frame, const ExecProgram& program, RValue& result) {
  for (const ExecNode* const* at = program.BodyBegin(); at != program.BodyEnd(); ++at) {
    const ExecNode& statement = **at;
    if (int status = statement.exec(frame, statement, result)) return status;
  }
  return kExecOk;
}

}  // namespace

// Compiled code that is a program: Run's path for every script and most events.
// kNested: called from running code.
template <bool kNested>
[[gnu::always_inline]] inline bool ScriptEngine::RunProgram(ScriptInstance& self, ScriptInstance& other,
                                                            const CCode& code, const ExecProgram& program,
                                                            RValue& result) {
  errors_.ClearFlag();
  if (!(kNested ? EnterNestedExecution(code, 0) : EnterExecution(code, 0))) return false;
  program.ClearSitesIfBehind(globals_);
  struct Leave {
    ScriptEngine& engine;
    ~Leave() { engine.LeaveExecution(); }
  } leave{*this};
  const int32_t local_count = program.LocalCount();
  // Most events and many scripts name no temporaries: nothing to make or free.
  if (local_count == 0) {
    ExecFrame frame(*this, code, self, other, nullptr);
    return RunScriptBody(frame, program, result) != kExecError;
  }
  LocalSlots locals(local_count);
  ExecFrame frame(*this, code, self, other, locals.Data());
  return RunScriptBody(frame, program, result) != kExecError;
}

// Shared by Execute and script calls, so that a script call costs no extra native frame.
template <bool kNested>
[[gnu::always_inline]] inline bool ScriptEngine::Run(ScriptInstance& self, ScriptInstance& other, const CCode& code,
                                                     RValue& result) {
  if (const ExecProgram* program = code.ReadyProgram()) [[likely]]
    return RunProgram<kNested>(self, other, code, *program, result);
  errors_.ClearFlag();
  if (!code.IsCompiled()) [[unlikely]]
    return NotCompiled(code);
  if (code.Kind() == CCode::kConstantExpression) {
    result = code.Constant();
    return true;
  }
  if (!EnterExecution(code, 0)) return false;
  struct Leave {
    ScriptEngine& engine;
    ~Leave() { engine.LeaveExecution(); }
  } leave{*this};
  const ExecProgram& program = *code.Program();
  program.ClearSitesIfBehind(globals_);
  LocalSlots locals(program.LocalCount());
  ExecFrame frame(*this, code, self, other, locals.Data());
  return frame.EvalInto(program.Root(), result);
}

bool ScriptEngine::NotCompiled(const CCode& code) {
  errors_.Record(code, 0, "Internal Error: Executing non-compiled code.");
  return false;
}

bool ScriptEngine::Execute(ScriptInstance& self, ScriptInstance& other, const CCode& code, RValue& result) {
  return Run<false>(self, other, code, result);
}

bool ScriptEngine::ExecuteReady(ScriptInstance& self, ScriptInstance& other, const CCode& code,
                                const ExecProgram& program, RValue& result) {
  return RunProgram<false>(self, other, code, program, result);
}

// For the length of a call, the script's arguments trade places with the caller's
// slots, which wait in `args` (and, beyond the argument count, on the engine's stack of
// saved arguments) until the call ends, even by an exception. Slots from
// arguments_in_use_ on hold the real 0, so the caller's zeros come back too. N is the
// count when the call site fixes it, kAnyArgumentValues when it is only known running.
template <int N>
class ScriptEngine::ArgumentTrade {
 public:
  ArgumentTrade(ScriptEngine& engine, RValue* args, int argc)
      : engine_(engine), args_(args), argc_(N >= 0 ? N : argc), caller_count_(engine.arguments_in_use_) {
    // The room comes first: once slots move, nothing may throw before this object exists.
    if (caller_count_ > Count()) [[unlikely]]
      saved_at_ = Reserve(engine, caller_count_ - Count());
    Swap();
    if (caller_count_ > Count()) [[unlikely]]
      SaveBeyond(engine, Count(), caller_count_, saved_at_);
    engine_.arguments_in_use_ = Count();
  }
  ~ArgumentTrade() {
    Swap();
    if (caller_count_ > Count() || engine_.arguments_in_use_ > Count()) [[unlikely]]
      RestoreBeyond(engine_, Count(), caller_count_, saved_at_);
    engine_.arguments_in_use_ = caller_count_;
  }
  ArgumentTrade(const ArgumentTrade&) = delete;
  ArgumentTrade& operator=(const ArgumentTrade&) = delete;

 private:
  int Count() const { return N >= 0 ? N : argc_; }
  // The cold paths take what they need as values, so that this object can stay in
  // registers. Room for `count` more saved slots, growing geometrically as nested calls
  // ask for a little more each; gives where this call's start.
  [[gnu::noinline]] static size_t Reserve(ScriptEngine& engine, int count) {
    std::vector<SavedSlot>& saved = engine.saved_arguments_;
    const size_t at = engine.saved_count_;
    const size_t needed = at + size_t(count);
    if (saved.size() < needed) saved.resize(std::max(needed, 2 * saved.size()));
    return at;
  }
  void Swap() {
    RValue* slots = engine_.arguments_.data();
    if constexpr (N > 0) {
      // A fixed count trades the values' bytes, one pair at a time in registers: the
      // counts stay as they are.
      for (int i = 0; i < N; ++i) {
        unsigned char slot[sizeof(RValue)], arg[sizeof(RValue)];
        std::memcpy(slot, static_cast<void*>(slots + i), sizeof slot);
        std::memcpy(arg, static_cast<void*>(args_ + i), sizeof arg);
        std::memcpy(static_cast<void*>(slots + i), arg, sizeof arg);
        std::memcpy(static_cast<void*>(args_ + i), slot, sizeof slot);
      }
    } else {
      for (int i = 0; i < Count(); ++i) swap(slots[i], args_[i]);
    }
  }
  // The caller's slots beyond the arguments move out and back as bytes.
  [[gnu::noinline]] static void SaveBeyond(ScriptEngine& engine, int count, int caller_count, size_t saved_at) {
    RValue* beyond = engine.arguments_.data() + count;
    SavedSlot* saved = engine.saved_arguments_.data() + saved_at;
    for (int i = 0; i < caller_count - count; ++i) {
      std::memcpy(saved[i].bytes, static_cast<const void*>(beyond + i), sizeof(RValue));
      new (beyond + i) RValue();
    }
    engine.saved_count_ = saved_at + size_t(caller_count - count);
  }
  [[gnu::noinline]] static void RestoreBeyond(ScriptEngine& engine, int count, int caller_count, size_t saved_at) {
    RValue* slots = engine.arguments_.data();
    // What the script left beyond its arguments goes first; then the caller's come back.
    for (int i = count; i < engine.arguments_in_use_; ++i) slots[i].SetReal(0);
    if (caller_count > count) {
      const SavedSlot* saved = engine.saved_arguments_.data() + saved_at;
      for (int i = 0; i < caller_count - count; ++i) {
        std::memcpy(static_cast<void*>(slots + count + i), saved[i].bytes, sizeof(RValue));
      }
      // Nested calls leave the saved values as they found them, so only this call's go.
      engine.saved_count_ = saved_at;
    }
  }

  ScriptEngine& engine_;
  RValue* args_;
  int argc_;
  int caller_count_;
  size_t saved_at_ = 0;  // set only when the caller has slots beyond argc
};

template <int N, bool kNested>
[[gnu::always_inline]] inline bool ScriptEngine::CallScript(int32_t index, ScriptInstance& self,
                                                            ScriptInstance& other, RValue& result, RValue* args,
                                                            int32_t argc) {
  const ScriptEntry* script = ScriptEntryAt(index);
  if (!script) [[unlikely]]
    return false;
  ArgumentTrade<N> trade(*this, args, argc);
  result.SetReal(0);
  if (Run<kNested>(self, other, *script->code, result)) [[likely]]
    return true;
  ScriptFailed(*script, result);
  return false;
}

// As ExecuteForValue.
void ScriptEngine::ScriptFailed(const ScriptEntry& script, RValue& result) {
  result = RValue::String("ERROR");
  errors_.Prefix("In script " + script.name + ":\r");
}

bool ScriptEngine::ScriptCall(int32_t index, ScriptInstance& self, ScriptInstance& other, RValue& result,
                              RValue* args, int32_t argc) {
  return CallScript<kAnyArgumentValues, false>(index, self, other, result, args, argc);
}

// A script that only returns a value of its arguments gives it as a call would, without
// trading the slots or a frame of its own: the caller's frame computes the value with its
// argument slots pointed at the N values. nullptr, with nothing changed, when the script
// is not such a one, its value is not a real this time, or a call would be nested too
// deeply; the call then goes the general way.
template <int N>
[[gnu::always_inline]] inline const RValue* ScriptEngine::LeafCall(ExecFrame& f, const ExecNode& n, RValue* args,
                                                                   RValue& scratch) {
  const ScriptEntry* script = ScriptEntryAt(n.slot);
  const ExecProgram* program = script ? script->code->ReadyProgram() : nullptr;
  const ExecNode* leaf = program ? program->LeafReturn() : nullptr;
  if (!leaf || program->LeafArgumentCount() > N || leaf->real_path_missed) return nullptr;
  const uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  if (call_depth_ >= max_call_depth_ || here < stack_floor_) [[unlikely]]
    return nullptr;
  program->ClearSitesIfBehind(globals_);
  const ExecNode& value = *leaf->a;
  struct Restore {
    ExecFrame& f;
    RValue* arguments;
    ~Restore() { f.arguments = arguments; }
  } restore{f, f.arguments};
  f.arguments = args;
  if (leaf->exec == ExecReturnArgument) {
    scratch = args[value.slot];
  } else {
    RealResult r = value.real(f, value);
    if (!r.known) [[unlikely]]
      return nullptr;
    scratch.SetReal(r.value);
  }
  // As the run of the script would.
  errors_.ClearFlag();
  return &scratch;
}

// The arguments are made, the slots traded, the frame built and the script run in
// this one function: a script calling a script costs one native frame.
template <int N>
const RValue* ScriptEngine::CallFromCode(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  ArgumentValues<N> args(n);
  if (!args.Evaluate(f, n) || !f.Step(n)) return nullptr;
  // A site whose script was not such a one, or whose value was not a real, last time
  // goes the general way at once.
  if constexpr (N >= 0) {
    if (!n.real_path_missed) {
      if (const RValue* value = f.engine.LeafCall<N>(f, n, args.Data(), scratch)) return value;
      n.real_path_missed = true;
    }
  }
  if (f.engine.CallScript<N, true>(n.slot, *f.self, *f.other, scratch, args.Data(), args.Count()))
      [[likely]]
    return &scratch;
  return CallFailed(f, n);
}

// A call that failed without saying why still names the problem.
const RValue* ScriptEngine::CallFailed(ExecFrame& f, const ExecNode& n) {
  if (!f.engine.errors_.HasError()) f.Fail(n.pos, "Trying to execute non-existing script.");
  return nullptr;
}

EvalHandler ScriptCallHandler(int32_t argc) {
  switch (argc) {
    case 0: return ScriptEngine::CallFromCode<0>;
    case 1: return ScriptEngine::CallFromCode<1>;
    case 2: return ScriptEngine::CallFromCode<2>;
    case 3: return ScriptEngine::CallFromCode<3>;
    case 4: return ScriptEngine::CallFromCode<4>;
    case 5: return ScriptEngine::CallFromCode<5>;
    default: return ScriptEngine::CallFromCode<kAnyArgumentValues>;
  }
}

bool ScriptEngine::ExecuteWithArguments(ScriptInstance& self, ScriptInstance& other, const CCode& code,
                                        RValue& result, RValue* args, int32_t argc) {
  ArgumentTrade<kAnyArgumentValues> trade(*this, args, std::clamp<int32_t>(argc, 0, kArgumentSlots));
  return Run<false>(self, other, code, result);
}

}  // namespace qv
