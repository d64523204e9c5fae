/*
 * Lets scripts call functions of extension packages. Prepare walks every package's files and fills
 * a table keyed by function id, defining library functions in the native call table and compiling
 * script functions once. Call looks the id up there and either forwards the arguments to the
 * native table or runs the compiled code with them. Find and ArgumentCount read the package
 * records directly, so they work before Prepare. Package constants and start and end functions run
 * through free functions with a temporary instance.
 */
#include "runtime/extension_calls.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "resources/extension_files.h"
#include "resources/extension_package.h"
#include "runtime/error_report.h"
#include "runtime/game.h"
#include "script/ccode.h"
#include "script/constant_definition.h"

namespace qv {

namespace {

constexpr const char* kSecureMessage = "In secure mode you cannot use extension packages.";
constexpr int32_t kStringType = 1;

// Calls `f` with each function of each file of each package, in stored order, until it
// returns false.
template <class F>
void ForEachFunction(const Game& game, F f) {
  // Returning false from f stops all three loops, not only the innermost.
  for (const CExtensionPackage& package : game.data.extension_packages)
    for (const CExtensionFile& file : package.files)
      for (const CExtensionFunction& function : file.functions)
        if (!f(package, file, function)) return;
}

NativeFunctionSpec NativeSpecOf(const CExtensionFile& file, const CExtensionFunction& f) {
  NativeFunctionSpec spec;
  spec.dll_name = file.file_name;
  spec.function_name = f.external_name;
  spec.convention = f.calling_convention == 12 ? 0 : 1;
  spec.argument_count = f.argument_count;
  // Each argument slot, and the result, is marked as a string when its declared type equals
  // kStringType.
  for (size_t i = 0; i < spec.string_arguments.size(); ++i) spec.string_arguments[i] = f.argument_types[i] == kStringType;
  spec.string_result = f.result_type == kStringType;
  return spec;
}

}  // namespace

const CExtensionFunction* ExtensionCalls::Declared(int32_t id) const {
  const CExtensionFunction* found = nullptr;
  // The walk stops at the first function with this id.
  ForEachFunction(game_, [&](const CExtensionPackage&, const CExtensionFile&, const CExtensionFunction& f) {
    if (f.id == id) found = &f;
    return found == nullptr;
  });
  return found;
}

int32_t ExtensionCalls::Find(std::string_view name) const {
  return FindExtensionFunctionId(game_.data.extension_packages, std::string(name));
}

int32_t ExtensionCalls::ArgumentCount(int32_t id) const {
  const CExtensionFunction* f = Declared(id);
  return f ? f->argument_count : kNoSuchFunctionArgumentCount;
}

bool ExtensionCalls::Call(int32_t id, CallContext& call) {
  auto it = callables_.find(id);
  // Ids missing from the table fail, including functions of file kinds that Prepare skips.
  if (it == callables_.end()) return false;
  if (game_.runtime.secure_mode) {
    call.engine.Errors().RecordMessage(kSecureMessage);
    return false;
  }
  const Callable& f = it->second;
  if (!f.script) {
    // The library function's value becomes the result, and the call counts as done.
    call.result = game_.native_calls.Call(f.native, call.args, call.argc);
    return true;
  }
  // A script function whose source was empty has no code and fails.
  return f.code && CallScript(f, call);
}

bool ExtensionCalls::CallScript(const Callable& f, CallContext& call) {
  ScriptEngine& engine = call.engine;
  // The code may call this function again, which replaces the table: hold the code.
  std::shared_ptr<CCode> code = f.code;
  std::string name = f.name;
  // The engine's trade of argument slots zeroes the rest and gives the caller's back.
  std::array<RValue, ScriptEngine::kArgumentSlots> args;
  // Arguments beyond the engine's slots are dropped, and a negative count becomes zero.
  const int32_t argc = std::clamp<int32_t>(call.argc, 0, ScriptEngine::kArgumentSlots);
  std::copy_n(call.args, argc, args.begin());
  // The result starts at 0, so code that returns nothing yields 0.
  call.result.SetReal(0);
  bool ok = engine.ExecuteWithArguments(call.self, call.other, *code, call.result, args.data(), argc);
  if (!ok) engine.Errors().Prefix("In extension function " + name + ":\r");
  return ok;
}

bool ExtensionCalls::Prepare() {
  // The table is rebuilt from scratch; an id that appears twice keeps the later function.
  callables_.clear();
  bool ok = true;
  ForEachFunction(game_, [&](const CExtensionPackage& package, const CExtensionFile& file, const CExtensionFunction& f) {
    Callable callable;
    callable.name = f.name;
    if (file.kind == kExtensionDll) {
      // Secure mode refuses every call, so its libraries are never even loaded.
      if (!game_.runtime.secure_mode && game_.temp.Exists()) {
        std::string folder = ExtensionPackageDirectory(game_.temp.Path(), package.folder_name);
        callable.native = game_.native_calls.Define(NativeSpecOf(file, f), LibraryPlacesFor(game_, file.file_name, false, folder));
        // A function missing from its library is only logged; it stays in the table with native
        // -1.
        if (callable.native < 0)
          std::fprintf(stderr, "%s: extension function %s: %s not found in %s\n", game_.app_title.c_str(),
                       f.name.c_str(), f.external_name.c_str(), file.file_name.c_str());
      }
    } else if (file.kind == kExtensionScript) {
      callable.script = true;
      if (!f.code.empty()) {
        auto code = std::make_shared<CCode>(f.code, false);
        if (!code->Compile(game_.script)) {
          ReportError(game_, "COMPILATION ERROR in extension package " + package.name + "\r" + game_.script.Errors().Message(),
                      true);
          ok = false;
          // The first compilation error ends the walk, leaving every later function out of the
          // table.
          return false;
        }
        callable.code = std::move(code);
      }
    } else {
      return true;
    }
    callables_[f.id] = std::move(callable);
    return true;
  });
  return ok;
}

void DefineExtensionConstants(Game& game) {
  // Constants are defined against a throwaway instance, and each one's error message is discarded.
  CInstance temporary;
  temporary.Create(game.data, 0, 0, 0, -1);
  for (const CExtensionPackage& package : game.data.extension_packages)
    for (const CExtensionFile& file : package.files)
      for (const CExtensionConstant& c : file.constants) {
        std::string message;
        DefineConstant(game.script, temporary, c.name, c.value, message);
      }
}

bool PrepareExtensionPackages(Game& game) {
  DefineExtensionConstants(game);
  return game.extensions.Prepare();
}

bool RunExtensionStartFunctions(Game& game, bool initialising) {
  for (const CExtensionPackage& package : game.data.extension_packages) {
    for (const CExtensionFile& file : package.files) {
      const std::string& name = initialising ? file.initialization_function : file.finalization_function;
      if (name.empty()) continue;
      // Secure mode is fatal only when a file actually names a start or end function.
      if (game.runtime.secure_mode) {
        ReportError(game, kSecureMessage, true);
        return false;
      }
      const CExtensionFunction* function = nullptr;
      for (const CExtensionFunction& f : file.functions)
        if (!function && f.name == name) function = &f;
      if (!function) {
        ReportError(game, (initialising ? "Could not locate initialization function " : "Could not locate finalization function ") + name,
                    true);
        return false;
      }
      CInstance temporary;
      temporary.Create(game.data, 0, 0, 0, -1);
      RValue result;
      // The first function of the same file with that name is called with no arguments.
      CallContext call{game.script, &game, temporary, temporary, 0, nullptr, result};
      // Clearing the flag first makes a failure report this call's message; it is cleared again
      // after reporting.
      game.script.Errors().ClearFlag();
      if (!game.extensions.Call(function->id, call)) {
        ReportError(game, game.script.Errors().Message(), true);
        game.script.Errors().ClearFlag();
        return false;
      }
    }
  }
  return true;
}

}  // namespace qv
