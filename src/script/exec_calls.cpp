// Handlers of calls: built-in functions, scripts and extension functions, each with
// an argument buffer only as large as the call needs.
#include "script/exec_arguments.h"
#include "script/exec_frame.h"
#include "script/exec_handlers.h"
#include "script/function_registry.h"

namespace qv {

namespace {

template <int N>
const RValue* CallBuiltin(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  ArgumentValues<N> args(n);
  if (!args.Evaluate(f, n)) return nullptr;
  // A handler's result arrives as the real 0.
  RValue result;
  CallContext call{f.engine, f.engine.Host(), *f.self, *f.other, args.Count(), args.Data(), result};
  f.engine.Functions().At(n.id).handler(call);
  scratch = std::move(result);
  return &scratch;
}

const RValue* CallExtension(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  ArgumentValues<kAnyArgumentValues> args(n);
  if (!args.Evaluate(f, n)) return nullptr;
  CallContext call{f.engine, f.engine.Host(), *f.self, *f.other, args.Count(), args.Data(), scratch};
  if (f.engine.CallExtension(n.id - kFirstExtensionFunctionId, call)) return &scratch;
  if (!f.engine.Errors().HasError()) f.Fail(n.pos, "Extension function failed.");
  return nullptr;
}

EvalHandler BuiltinCallHandler(int32_t argc) {
  switch (argc) {
    case 0: return CallBuiltin<0>;
    case 1: return CallBuiltin<1>;
    case 2: return CallBuiltin<2>;
    case 3: return CallBuiltin<3>;
    default: return CallBuiltin<kAnyArgumentValues>;
  }
}

}  // namespace

EvalHandler CallHandler(int32_t function_id, int32_t argc) {
  if (function_id >= kFirstExtensionFunctionId) return CallExtension;
  if (function_id >= kFirstScriptFunctionId) return ScriptCallHandler(argc);
  return BuiltinCallHandler(argc);
}

int ExecCall(ExecFrame& f, const ExecNode& n, RValue& result) {
  return f.EvalInto(n, result) ? kExecOk : kExecError;
}

}  // namespace qv
