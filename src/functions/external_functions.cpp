// Native functions called by scripts: external_define and its fixed forms give ids,
// external_call and its fixed forms call them, external_free frees their library. The
// calling convention is accepted and ignored: Linux has one C convention.
#include <cmath>

#include "functions/resource_function_tables.h"
#include "runtime/runtime_call.h"

namespace qv {

namespace {

constexpr const char* kSecureMessage = "In secure mode you cannot use DLLs";
constexpr const char* kDefineFailed = "Error defining an external function.";

// A type counts as string when it rounds to 1.
bool IsStringType(double type) { return std::nearbyint(type) == 1; }

// body(rc) unless secure mode refuses every DLL use.
template <class F>
void WithDlls(CallContext& call, F body) {
  WithRuntime(call, [&](RuntimeCall& rc) {
    if (rc.game.runtime.secure_mode) return rc.call.engine.ReportError(kSecureMessage, false);
    body(rc);
  });
}

void Define(RuntimeCall& rc, NativeFunctionSpec spec) {
  spec.dll_name = std::string(rc.call.args[0].Str());
  spec.function_name = std::string(rc.call.args[1].Str());
  int32_t id = rc.game.native_calls.Define(spec, LibraryPlacesFor(rc.game, spec.dll_name, true));
  if (id < 0) rc.call.engine.ReportError(kDefineFailed, false);
  rc.Return(id);
}

// external_define(dll, name, calltype, restype, argnumb, argtype...).
void ExternalDefine(CallContext& c) {
  WithDlls(c, [](RuntimeCall& rc) {
    rc.Return(-1);
    const int32_t given = rc.call.argc;
    const int32_t count = given >= 5 ? rc.ClampedInt(4) : -1;
    if (given < 5 || int64_t(count) + 5 != given)
      return rc.call.engine.ReportError("Wrong number of arguments to external_define()", false);
    if (count > kMaxNativeArguments)
      return rc.call.engine.ReportError("DLL functions can have at most 16 arguments", false);
    NativeFunctionSpec spec;
    spec.convention = rc.ClampedInt(2);
    spec.string_result = IsStringType(rc.Real(3));
    spec.argument_count = count;
    for (int32_t i = 0; i < count; ++i) {
      const double type = rc.Real(5 + i);
      if (count > kMaxNativeArgumentsWithStrings && std::nearbyint(type) != 0)
        return rc.call.engine.ReportError("DLL functions with more than 4 arguments cannot have string arguments", false);
      spec.string_arguments[size_t(i)] = IsStringType(type);
    }
    Define(rc, spec);
  });
}

// external_define0..8(dll, name, argtype..., restype): N arguments; the forms with more
// arguments than may be strings take reals and give no argument types.
template <int N>
void ExternalDefineFixed(CallContext& c) {
  WithDlls(c, [](RuntimeCall& rc) {
    constexpr int kTyped = N <= kMaxNativeArgumentsWithStrings ? N : 0;
    NativeFunctionSpec spec;
    spec.argument_count = N;
    for (int i = 0; i < kTyped; ++i) spec.string_arguments[size_t(i)] = IsStringType(rc.Real(2 + i));
    spec.string_result = IsStringType(rc.Real(2 + kTyped));
    Define(rc, spec);
  });
}

// external_call(id, args...) and its fixed forms: as many arguments as follow the id.
void ExternalCall(CallContext& c) {
  WithDlls(c, [](RuntimeCall& rc) {
    if (rc.call.argc < 1) return;
    rc.call.result = rc.game.native_calls.Call(rc.ClampedInt(0), rc.call.args + 1, rc.call.argc - 1);
  });
}

void ExternalFree(CallContext& c) {
  WithDlls(c, [](RuntimeCall& rc) { rc.game.native_calls.Free(rc.call.args[0].Str()); });
}

constexpr FunctionSpec kExternalFunctions[] = {
    {"external_define", kAnyArgumentCount, ExternalDefine},
    {"external_define0", 3, ExternalDefineFixed<0>},
    {"external_define1", 4, ExternalDefineFixed<1>},
    {"external_define2", 5, ExternalDefineFixed<2>},
    {"external_define3", 6, ExternalDefineFixed<3>},
    {"external_define4", 7, ExternalDefineFixed<4>},
    {"external_define5", 3, ExternalDefineFixed<5>},
    {"external_define6", 3, ExternalDefineFixed<6>},
    {"external_define7", 3, ExternalDefineFixed<7>},
    {"external_define8", 3, ExternalDefineFixed<8>},
    {"external_call", kAnyArgumentCount, ExternalCall},
    {"external_call0", 1, ExternalCall},
    {"external_call1", 2, ExternalCall},
    {"external_call2", 3, ExternalCall},
    {"external_call3", 4, ExternalCall},
    {"external_call4", 5, ExternalCall},
    {"external_call5", 6, ExternalCall},
    {"external_call6", 7, ExternalCall},
    {"external_call7", 8, ExternalCall},
    {"external_call8", 9, ExternalCall},
    {"external_free", 1, ExternalFree},
};

}  // namespace

void RegisterExternalFunctions(FunctionRegistry& registry) { registry.RegisterTable(kExternalFunctions); }

}  // namespace qv
