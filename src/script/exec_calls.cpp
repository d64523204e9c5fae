// Handlers of calls: built-in functions, scripts and extension functions, each with
// an argument buffer only as large as the call needs.
#include <array>

#include "script/exec_frame.h"
#include "script/exec_handlers.h"
#include "script/function_registry.h"
#include "script/value_buffer.h"

namespace qv {

namespace {

// The values of a call's arguments: exactly N of them, or with N = kAnyCount as many
// as the call has (up to 16), of which only those are made.
constexpr int kAnyCount = -1;

template <int N>
class Arguments {
 public:
  explicit Arguments(const ExecNode& n) : count_(static_cast<int32_t>(n.list.size())), values_(count_) {}
  // Evaluates them left to right; false after an error.
  bool Evaluate(ExecFrame& f, const ExecNode& n) {
    for (int32_t i = 0; i < count_; ++i) {
      if (!f.EvalInto(*n.list[static_cast<size_t>(i)], values_[i])) return false;
    }
    return true;
  }
  int32_t Count() const { return count_; }
  RValue* Data() { return values_.Data(); }

 private:
  int32_t count_;
  ValueBuffer<kMaxCallArguments> values_;
};

template <int N>
  requires(N >= 0)
class Arguments<N> {
 public:
  explicit Arguments(const ExecNode&) {}
  bool Evaluate(ExecFrame& f, const ExecNode& n) {
    for (int32_t i = 0; i < N; ++i) {
      if (!f.EvalInto(*n.list[static_cast<size_t>(i)], values_[static_cast<size_t>(i)])) return false;
    }
    return true;
  }
  int32_t Count() const { return N; }
  RValue* Data() { return values_.data(); }

 private:
  std::array<RValue, N> values_;
};

template <int N>
const RValue* CallBuiltin(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  Arguments<N> args(n);
  if (!args.Evaluate(f, n)) return nullptr;
  // A handler's result arrives as the real 0.
  RValue result;
  CallContext call{f.engine, f.engine.Host(), *f.self, *f.other, args.Count(), args.Data(), result};
  f.engine.Functions().At(n.id).handler(call);
  scratch = std::move(result);
  return &scratch;
}

template <int N>
const RValue* CallScript(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  Arguments<N> args(n);
  if (!args.Evaluate(f, n) || !f.Step(n)) return nullptr;
  if (f.engine.ScriptCall(n.id - kFirstScriptFunctionId, *f.self, *f.other, scratch, args.Data(), args.Count())) {
    return &scratch;
  }
  // A call that failed without saying why still names the problem.
  if (!f.engine.Errors().HasError()) f.Fail(n.pos, "Trying to execute non-existing script.");
  return nullptr;
}

const RValue* CallExtension(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  Arguments<kAnyCount> args(n);
  if (!args.Evaluate(f, n)) return nullptr;
  CallContext call{f.engine, f.engine.Host(), *f.self, *f.other, args.Count(), args.Data(), scratch};
  if (f.engine.CallExtension(n.id - kFirstExtensionFunctionId, call)) return &scratch;
  if (!f.engine.Errors().HasError()) f.Fail(n.pos, "Extension function failed.");
  return nullptr;
}

template <template <int> class Call>
EvalHandler WithCount(int32_t argc) {
  switch (argc) {
    case 0: return Call<0>::kHandler;
    case 1: return Call<1>::kHandler;
    case 2: return Call<2>::kHandler;
    case 3: return Call<3>::kHandler;
    default: return Call<kAnyCount>::kHandler;
  }
}

template <int N>
struct BuiltinCall {
  static constexpr EvalHandler kHandler = CallBuiltin<N>;
};

template <int N>
struct ScriptCall {
  static constexpr EvalHandler kHandler = CallScript<N>;
};

}  // namespace

EvalHandler CallHandler(int32_t function_id, int32_t argc) {
  if (function_id >= kFirstExtensionFunctionId) return CallExtension;
  if (function_id >= kFirstScriptFunctionId) return WithCount<ScriptCall>(argc);
  return WithCount<BuiltinCall>(argc);
}

int ExecCall(ExecFrame& f, const ExecNode& n, RValue& result) {
  return f.EvalInto(n, result) ? kExecOk : kExecError;
}

}  // namespace qv
