// Code that exists only as text at run time, and variables reached by a name in a string.
#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "functions/function_args.h"
#include "functions/misc_functions.h"
#include "platform/host_files.h"
#include "platform/host_paths.h"
#include "runtime/game.h"
#include "script/ccode.h"
#include "script/variable_names.h"

namespace qv {

namespace {

// The running event and object as they were before the code ran, whatever it did or
// however it ended (an error, a fault, an exception).
class EventContextGuard {
 public:
  explicit EventContextGuard(Game* game) : game_(game) {
    if (game_) {
      event_ = game_->runtime.event;
      relative_ = game_->runtime.argument_relative;
    }
  }
  ~EventContextGuard() {
    if (game_) {
      game_->runtime.event = event_;
      game_->runtime.argument_relative = relative_;
    }
  }
  EventContextGuard(const EventContextGuard&) = delete;
  EventContextGuard& operator=(const EventContextGuard&) = delete;

 private:
  Game* game_;
  EventContext event_;
  bool relative_ = false;
};

// Runs `text` as a program for the caller's self and other with the values after the
// first argument as its arguments; the argument slots come back afterwards, as they do
// after a script call (the engine's trade of slots is itself a scope guard).
void RunText(CallContext& call, const std::string& text, const char* compile_prefix) {
  ScriptEngine& engine = call.engine;
  EventContextGuard guard(call.game);
  std::array<RValue, kMaxCallArguments> args;
  const int32_t count = std::min(call.argc, kMaxCallArguments) - 1;
  for (int32_t i = 0; i < count; ++i) args[size_t(i)] = call.args[i + 1];
  CCode code(text, false);
  if (!code.Compile(engine)) {
    engine.ReportErrorWithoutContext(std::string(compile_prefix) + "\r" + engine.Errors().Message(), false);
    return;
  }
  RValue result;
  if (!engine.ExecuteWithArguments(call.self, call.other, code, result, args.data(), count)) {
    engine.ReportError(engine.Errors().Message(), false);
    engine.Errors().ClearFlag();
    return;
  }
  call.result = std::move(result);
}

void ExecuteString(CallContext& call) {
  if (call.argc < 1) return;
  RunText(call, std::string(StringArg(call, 0)), "COMPILATION ERROR in string to be executed");
}

// Each line followed by a carriage return; the file's own line breaks (CR, LF or both)
// are not kept.
std::string LinesOf(std::string_view bytes) {
  std::string text, line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      text += line + '\r';
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) text += line + '\r';
  return text;
}

void ExecuteFile(CallContext& call) {
  if (call.argc < 1) return;
  const std::string path = HostPath(StringArg(call, 0));
  const std::optional<uint32_t> attributes = HostAttributes(path);
  if (!attributes) {
    ReportFunctionError(call, "Trying to execute non-existing file.");
    return;
  }
  // It exists but is no file to read: the input/output error abandons the running code.
  std::optional<std::string> bytes = (*attributes & kAttributeArchive) ? HostReadFile(path) : std::nullopt;
  if (!bytes) throw std::runtime_error("cannot read the file to be executed");
  RunText(call, LinesOf(*bytes), "COMPILATION ERROR in file to be executed");
}

// The combined array index of arguments first.. (one or two subscripts); false after
// reporting a subscript out of range. Negative subscripts are refused, never used.
bool ArrayIndex(CallContext& call, int first, int subscripts, int32_t& index) {
  int32_t parts[2] = {0, 0};
  for (int k = 0; k < subscripts; ++k) parts[k] = ClampedIntArg(call, first + k);
  for (int k = 0; k < subscripts; ++k) {
    if (parts[k] >= kArrayRowLength) {
      ReportFunctionError(call, "Array index >= 32000");
      return false;
    }
  }
  for (int k = 0; k < subscripts; ++k) {
    if (parts[k] < 0) {
      ReportFunctionError(call, "Negative array index");
      return false;
    }
  }
  index = subscripts == 2 ? parts[0] * kArrayRowLength + parts[1] : parts[0];
  return true;
}

int32_t NamedId(CallContext& call) { return call.engine.VariableId(StringArg(call, 0)); }

// Where a variable by name lives: the global list, or self as its own code sees it.
struct GlobalPlace {
  static bool Read(CallContext& call, int32_t id, int32_t index, RValue& out) {
    const RValue* v = call.engine.Globals().List().Find(id, index);
    if (!v) return false;
    out = *v;
    return true;
  }
  static void Write(CallContext& call, int32_t id, int32_t index, const RValue& value) {
    call.engine.Globals().List().Set(id, index, value);
  }
};

struct LocalPlace {
  static bool Read(CallContext& call, int32_t id, int32_t index, RValue& out) {
    if (id < kBuiltinVariableLimit) {
      BuiltinVariableRegistry& vars = call.engine.Variables();
      if (!vars.Valid(id)) return false;
      vars.At(id).Read(call.engine.BuiltinVariableContext(), call.self, index, out);
      return true;
    }
    const RValue* v = call.self.Locals().Find(id, index);
    if (!v) return false;
    out = *v;
    return true;
  }
  // A built-in variable without a setter ignores the write.
  static void Write(CallContext& call, int32_t id, int32_t index, const RValue& value) {
    if (id < kBuiltinVariableLimit) {
      BuiltinVariableRegistry& vars = call.engine.Variables();
      if (vars.Valid(id) && vars.At(id).set) vars.At(id).set(call.engine.BuiltinVariableContext(), call.self, index, value);
      return;
    }
    call.self.Locals().Set(id, index, value);
  }
};

// Self's own built-in variables exist for it; the game's (score, room) are not self's.
template <class Place>
void Exists(CallContext& call) {
  const int32_t id = NamedId(call);
  bool found = call.engine.TreatUninitialisedAsZero();
  if (!found && std::is_same_v<Place, LocalPlace> && id < kBuiltinVariableLimit) {
    BuiltinVariableRegistry& vars = call.engine.Variables();
    found = vars.Valid(id) && vars.At(id).scope == VariableScope::kInstance;
  } else if (!found) {
    RValue ignored;
    found = Place::Read(call, id, 0, ignored);
  }
  call.result.SetReal(found ? 1 : 0);
}

// The value, or the real 0 (without a message) when there is none.
template <class Place, int kSubscripts>
void Get(CallContext& call) {
  int32_t index = 0;
  if (kSubscripts > 0 && !ArrayIndex(call, 1, kSubscripts, index)) return;
  RValue value;
  if (Place::Read(call, NamedId(call), index, value)) call.result = std::move(value);
}

template <class Place, int kSubscripts>
void Set(CallContext& call) {
  int32_t index = 0;
  if (kSubscripts > 0 && !ArrayIndex(call, 1, kSubscripts, index)) return;
  Place::Write(call, NamedId(call), index, call.args[1 + kSubscripts]);
}

constexpr FunctionSpec kCodeFunctions[] = {
    {"execute_string", kAnyArgumentCount, ExecuteString},
    {"execute_file", kAnyArgumentCount, ExecuteFile},
    {"variable_global_exists", 1, Exists<GlobalPlace>},
    {"variable_global_get", 1, Get<GlobalPlace, 0>},
    {"variable_global_array_get", 2, Get<GlobalPlace, 1>},
    {"variable_global_array2_get", 3, Get<GlobalPlace, 2>},
    {"variable_global_set", 2, Set<GlobalPlace, 0>},
    {"variable_global_array_set", 3, Set<GlobalPlace, 1>},
    {"variable_global_array2_set", 4, Set<GlobalPlace, 2>},
    {"variable_local_exists", 1, Exists<LocalPlace>},
    {"variable_local_get", 1, Get<LocalPlace, 0>},
    {"variable_local_array_get", 2, Get<LocalPlace, 1>},
    {"variable_local_array2_get", 3, Get<LocalPlace, 2>},
    {"variable_local_set", 2, Set<LocalPlace, 0>},
    {"variable_local_array_set", 3, Set<LocalPlace, 1>},
    {"variable_local_array2_set", 4, Set<LocalPlace, 2>},
};

}  // namespace

void RegisterCodeFunctions(FunctionRegistry& registry) { registry.RegisterTable(kCodeFunctions); }

}  // namespace qv
