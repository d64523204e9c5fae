#pragma once
// The state of the script language for one game: globals, argument slots, registries,
// the script table, the error recorder and the execution limits. The game owns one.
#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "script/builtin_variables.h"
#include "script/code_error.h"
#include "script/constant_table.h"
#include "script/function_registry.h"
#include "script/global_variables.h"
#include "script/rvalue.h"
#include "script/short_texts.h"

namespace qv {

class CCode;
class ExecProgram;
struct ExecFrame;
struct ExecNode;
struct Game;
class InstanceWorld;
class ScriptInstance;

// Names of resources (objects, sprites, sounds, backgrounds, paths, fonts, time lines,
// scripts, rooms, then trigger constants), which compile to their index.
class ResourceNameLookup {
 public:
  virtual ~ResourceNameLookup() = default;
  virtual bool FindResourceConstant(std::string_view name, RValue& value) const = 0;
};

// Functions of extension packages (ids from 500000).
class ExtensionFunctions {
 public:
  virtual ~ExtensionFunctions() = default;
  virtual int32_t Find(std::string_view name) const = 0;  // index or -1
  virtual int32_t ArgumentCount(int32_t index) const = 0;
  virtual bool Call(int32_t index, CallContext& call) = 0;
};

// Where reported errors go: the error window, the log, or standard error.
class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  virtual void ReportError(std::string_view message, bool fatal) = 0;
  // The same without the running event and object around the message.
  virtual void ReportErrorWithoutContext(std::string_view message, bool fatal) { ReportError(message, fatal); }
};

// Hands ScriptEngine::ExecuteEach the instances to run its code for, one at a time.
class InstanceFeed {
 public:
  // The next instance, or nullptr to end. `last_ok` says whether the run before (if
  // there was one) succeeded; its errors are still recorded.
  virtual ScriptInstance* Next(bool last_ok) = 0;

 protected:
  ~InstanceFeed() = default;
};

struct ScriptEntry {
  std::string name;
  std::unique_ptr<CCode> code;  // null for an empty slot
};

class ScriptEngine {
 public:
  static constexpr int kArgumentSlots = 16;
  static constexpr int kDefaultMaxCallDepth = 4000;
  static constexpr size_t kDefaultStackBudget = size_t(4) << 20;

  // Registers the core constants and the argument variables.
  ScriptEngine();
  ~ScriptEngine();
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  FunctionRegistry& Functions() { return functions_; }
  BuiltinVariableRegistry& Variables() { return variables_; }
  ConstantTable& Constants() { return constants_; }
  GlobalVariables& Globals() { return globals_; }
  const GlobalVariables& Globals() const { return globals_; }
  CodeErrorRecorder& Errors() { return errors_; }
  // All 16 slots for callers that save or fill them wholesale; such a caller may write
  // any slot, so every call afterwards saves and restores all of them.
  std::array<RValue, kArgumentSlots>& Arguments() {
    arguments_in_use_ = kArgumentSlots;
    return arguments_;
  }
  // The 16 argument slots of the running script.
  const RValue& Argument(int slot) const { return arguments_[static_cast<size_t>(slot)]; }
  void SetArgument(int slot, const RValue& value) {
    arguments_[static_cast<size_t>(slot)] = value;
    if (slot >= arguments_in_use_) arguments_in_use_ = slot + 1;
  }
  // Where they are, for the frames of running code.
  RValue* ArgumentSlots() { return arguments_.data(); }
  // The slots that may hold something other than the real 0; the others hold it. A caller
  // that saves the slots around code saves only these, and puts them back with
  // RestoreArguments (moved from `saved`), which returns the rest to the real 0.
  int ArgumentsInUse() const { return arguments_in_use_; }
  void RestoreArguments(RValue* saved, int count) {
    for (int i = 0; i < count; ++i) arguments_[static_cast<size_t>(i)] = std::move(saved[i]);
    for (int i = count; i < arguments_in_use_; ++i) arguments_[static_cast<size_t>(i)].SetReal(0);
    arguments_in_use_ = count;
  }
  std::vector<ScriptEntry>& Scripts() { return scripts_; }
  // A string result of at most ShortTexts::kLongest bytes, shared rather than made.
  const RValue& ShortText(std::string_view text) { return short_texts_.Of(text); }

  // The game this engine serves, handed to built-ins in their call context.
  void SetHost(Game* game) {
    host_ = game;
    variable_context_.game = game;
  }
  Game* Host() const { return host_; }
  // Handed to built-in variables' getters and setters.
  const VariableContext& BuiltinVariableContext() const { return variable_context_; }

  void SetWorld(InstanceWorld* world) { world_ = world; }
  InstanceWorld* World() const { return world_; }
  void SetResourceNames(const ResourceNameLookup* names) { resource_names_ = names; }
  void SetExtensions(ExtensionFunctions* extensions) { extensions_ = extensions; }
  void SetErrorReporter(ErrorReporter* reporter) { reporter_ = reporter; }
  // Where show_debug_message writes; nullptr writes nothing.
  void SetDebugOutput(std::ostream* out) { debug_output_ = out; }
  std::ostream* DebugOutput() const { return debug_output_; }
  // Also given every show_debug_message text (the debug window's messages); may be empty.
  void SetDebugMessageSink(std::function<void(const std::string&)> sink) { debug_sink_ = std::move(sink); }
  const std::function<void(const std::string&)>& DebugMessageSink() const { return debug_sink_; }

  bool TreatUninitialisedAsZero() const { return uninitialised_as_zero_; }
  void SetTreatUninitialisedAsZero(bool on) { uninitialised_as_zero_ = on; }

  // Limits that turn runaway code into an error instead of a crash or a hang.
  void SetMaxCallDepth(int depth) { max_call_depth_ = depth; }
  void SetStackBudget(size_t bytes) {
    stack_budget_ = bytes;
    if (call_depth_ > 0) SetStackBase(stack_base_);
  }
  // Loop rounds and script calls allowed from now on; negative means no limit.
  void SetStepLimit(int64_t steps) { steps_left_ = steps < 0 ? INT64_MAX : steps; }

  // Name lookups of the compiler.
  int32_t VariableId(std::string_view name) const;
  std::string VariableName(int32_t id) const;
  int32_t FindFunction(std::string_view name) const;
  int32_t ArgumentCount(int32_t id) const;
  bool FindNamedConstant(std::string_view name, RValue& value) const;
  // Index of the first script slot with that name, or -1.
  int32_t FindScript(std::string_view name) const;
  // Appends a script slot (not compiled); returns its index.
  int32_t AddScript(std::string_view name, std::string_view text);

  // Runs compiled code for self and other; the result slot receives `return` values and
  // the values of assignment and call statements.
  bool Execute(ScriptInstance& self, ScriptInstance& other, const CCode& code, RValue& result);
  // Execute for code whose ReadyProgram() is `program`, taken once by a caller that
  // runs the same code for instance after instance.
  bool ExecuteReady(ScriptInstance& self, ScriptInstance& other, const CCode& code, const ExecProgram& program,
                    RValue& result);
  // ExecuteReady(self, self, code, program, ...) for each instance `feed` gives: the
  // frame is made once. Between runs no execution is in progress, as after ExecuteReady,
  // so that what the feed runs there sees the depth it would.
  void ExecuteEach(const CCode& code, const ExecProgram& program, InstanceFeed& feed);
  // Execute; on failure the result becomes the string "ERROR".
  bool ExecuteForValue(ScriptInstance& self, ScriptInstance& other, const CCode& code, RValue& result);
  // Runs a script with arguments taken from `args` (left holding unspecified values),
  // saving and restoring the caller's slots.
  bool ScriptCall(int32_t index, ScriptInstance& self, ScriptInstance& other, RValue& result, RValue* args,
                  int32_t argc);
  // Execute with the argument slots traded as ScriptCall trades them: args fill the
  // first argc slots, the rest hold the real 0, and the caller's come back afterwards.
  bool ExecuteWithArguments(ScriptInstance& self, ScriptInstance& other, const CCode& code, RValue& result,
                            RValue* args, int32_t argc);
  bool CallExtension(int32_t index, CallContext& call);

  // Reporting of errors that reach the player (built-in functions and failed code).
  void ReportError(std::string_view message, bool fatal);
  void ReportErrorWithoutContext(std::string_view message, bool fatal);
  const std::string& ErrorLast() const { return error_last_; }
  bool ErrorOccurred() const { return error_occurred_; }
  void SetErrorOccurred(bool on) { error_occurred_ = on; }
  void SetErrorLast(std::string_view text) { error_last_ = std::string(text); }

  // Used by the interpreter.
  bool EnterExecution(const CCode& code, int32_t pos) {
    if (call_depth_ == 0) SetStackBase(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
    return EnterNestedExecution(code, pos);
  }
  // The same from code that is running, where the outermost execution has settled the
  // stack's base.
  bool EnterNestedExecution(const CCode& code, int32_t pos) {
    const uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    if (call_depth_ >= max_call_depth_ || here < stack_floor_) [[unlikely]]
      return NestedTooDeeply(code, pos);
    ++call_depth_;
    return true;
  }
  void LeaveExecution() { --call_depth_; }
  bool TakeStep() { return --steps_left_ >= 0; }
  int CallDepth() const { return call_depth_; }
  // A call of a script from code with N arguments (all when N < 0), as one native frame.
  template <int N>
  static const RValue* CallFromCode(ExecFrame& f, const ExecNode& n, RValue& scratch);
  [[gnu::cold, gnu::noinline]] static const RValue* CallFailed(ExecFrame& f, const ExecNode& n);
  template <int N>
  const RValue* LeafCall(ExecFrame& f, const ExecNode& n, RValue* args, RValue& scratch);

 private:
  FunctionRegistry functions_;
  BuiltinVariableRegistry variables_;
  ConstantTable constants_;
  GlobalVariables globals_;
  CodeErrorRecorder errors_;
  ShortTexts short_texts_;
  template <int N>
  class ArgumentTrade;
  template <bool kNested>
  bool Run(ScriptInstance& self, ScriptInstance& other, const CCode& code, RValue& result);
  template <bool kNested>
  bool RunProgram(ScriptInstance& self, ScriptInstance& other, const CCode& code, const ExecProgram& program,
                  RValue& result);
  [[gnu::cold, gnu::noinline]] bool NotCompiled(const CCode& code);
  template <int N, bool kNested>
  bool CallScript(int32_t index, ScriptInstance& self, ScriptInstance& other, RValue& result, RValue* args,
                  int32_t argc);
  [[gnu::cold, gnu::noinline]] void ScriptFailed(const ScriptEntry& script, RValue& result);
  // The script slot with that index when it holds code, else nullptr.
  const ScriptEntry* ScriptEntryAt(int32_t index) const {
    // Measured in bytes: counting the entries would divide by their size on every call.
    const size_t bytes = size_t(reinterpret_cast<const char*>(std::to_address(scripts_.cend())) -
                                reinterpret_cast<const char*>(scripts_.data()));
    if (size_t(static_cast<uint32_t>(index)) * sizeof(ScriptEntry) >= bytes) return nullptr;
    const ScriptEntry& entry = scripts_[static_cast<size_t>(index)];
    return entry.code ? &entry : nullptr;
  }
  [[gnu::cold, gnu::noinline]] bool NestedTooDeeply(const CCode& code, int32_t pos);
  // Stacks grow downwards on every platform we build for: past the floor, the budget is
  // spent.
  void SetStackBase(uintptr_t base) {
    stack_base_ = base;
    stack_floor_ = base > stack_budget_ ? base - stack_budget_ : 0;
  }
  std::array<RValue, kArgumentSlots> arguments_;
  // Slots from this one on hold the real 0, so a call saves and restores only the others.
  int arguments_in_use_ = 0;
  // Caller slots beyond the arguments of the calls in progress, innermost last, kept as
  // their bytes: they leave the slots and come back whole, their counts untouched.
  struct SavedSlot {
    alignas(RValue) unsigned char bytes[sizeof(RValue)];
  };
  std::vector<SavedSlot> saved_arguments_;
  size_t saved_count_ = 0;  // those held; the rest is room
  std::vector<ScriptEntry> scripts_;

  Game* host_ = nullptr;
  VariableContext variable_context_{*this, nullptr};
  InstanceWorld* world_ = nullptr;
  const ResourceNameLookup* resource_names_ = nullptr;
  ExtensionFunctions* extensions_ = nullptr;
  ErrorReporter* reporter_ = nullptr;
  std::ostream* debug_output_ = nullptr;
  std::function<void(const std::string&)> debug_sink_;
  bool uninitialised_as_zero_ = false;

  std::string error_last_;
  bool error_occurred_ = false;

  int max_call_depth_ = kDefaultMaxCallDepth;
  size_t stack_budget_ = kDefaultStackBudget;
  int call_depth_ = 0;
  uintptr_t stack_base_ = 0;
  uintptr_t stack_floor_ = 0;
  int64_t steps_left_ = INT64_MAX;
};

}  // namespace qv
