/*
 * Implements the engine's compiler lookups, its script slots, error reporting and the failure for
 * too-deep nesting. Variable names resolve to built-in ids first and to ids from the shared
 * VariableNameTable otherwise. Function names are searched among scripts, extensions and
 * built-ins, and function ids are split into ranges that say which of the three owns them. Errors
 * go to the installed reporter when there is one; without it they are kept in error_last_ and
 * error_occurred_.
 */
#include "script/script_engine.h"

#include "script/argument_variables.h"
#include "script/ccode.h"
#include "script/variable_names.h"

namespace qv {

ScriptEngine::ScriptEngine() {
  RegisterCoreConstants(constants_);
  // First, so that the argument variables have the ids the lowering relies on.
  RegisterArgumentVariables(variables_);
}

ScriptEngine::~ScriptEngine() = default;

int32_t ScriptEngine::VariableId(std::string_view name) const {
  int32_t builtin = variables_.Find(name);
  if (builtin >= 0) return builtin;
  return VariableNameTable::Instance().Intern(name);
}

// Ids from kFirstUserVariableId up come from the name table and lower ids are built-ins; an
// unknown id gives placeholder text instead of failing.
std::string ScriptEngine::VariableName(int32_t id) const {
  if (id >= kFirstUserVariableId) {
    const std::string* name = VariableNameTable::Instance().Name(id);
    return name ? *name : "<unknown variable>";
  }
  return variables_.Valid(id) ? variables_.At(id).name : "<unknown built-in variable>";
}

// Slots with null code never match, so of two slots with the same name the first one holding code
// wins.
int32_t ScriptEngine::FindScript(std::string_view name) const {
  for (size_t i = 0; i < scripts_.size(); ++i) {
    if (scripts_[i].code && scripts_[i].name == name) return static_cast<int32_t>(i);
  }
  return -1;
}

// Duplicate names are allowed; FindScript then finds the earlier slot.
int32_t ScriptEngine::AddScript(std::string_view name, std::string_view text) {
  scripts_.push_back(ScriptEntry{std::string(name), std::make_unique<CCode>(text, false)});
  return static_cast<int32_t>(scripts_.size() - 1);
}

int32_t ScriptEngine::FindFunction(std::string_view name) const {
  auto script = [&](std::string_view n) { return FindScript(n); };
  auto extension = [&](std::string_view n) { return extensions_ ? extensions_->Find(n) : -1; };
  auto builtin = [&](std::string_view n) { return functions_.Find(n); };
  return FindFunctionInOrder(name, script, extension, builtin);
}

// Ranges are tested from the highest down. An extension id is shifted back to the extensions' own
// index, so kFirstExtensionFunctionId + 3 asks for index 3. A script takes any count, and an
// invalid built-in id reports no such function.
int32_t ScriptEngine::ArgumentCount(int32_t id) const {
  if (id >= kFirstExtensionFunctionId) {
    return extensions_ ? extensions_->ArgumentCount(id - kFirstExtensionFunctionId) : kNoSuchFunctionArgumentCount;
  }
  if (id >= kFirstScriptFunctionId) return kAnyArgumentCount;
  if (!functions_.Valid(id)) return kNoSuchFunctionArgumentCount;
  return functions_.At(id).argc;
}

bool ScriptEngine::FindNamedConstant(std::string_view name, RValue& value) const {
  // Resource names are tried first, so a resource shadows a core constant of the same name.
  if (resource_names_ && resource_names_->FindResourceConstant(name, value)) return true;
  if (const RValue* c = constants_.Find(name)) {
    value = *c;
    return true;
  }
  return false;
}

bool ScriptEngine::ExecuteForValue(ScriptInstance& self, ScriptInstance& other, const CCode& code, RValue& result) {
  if (Execute(self, other, code, result)) return true;
  result = RValue::String("ERROR");
  return false;
}

bool ScriptEngine::CallExtension(int32_t index, CallContext& call) {
  // False when no extensions are set.
  return extensions_ && extensions_->Call(index, call);
}

void ScriptEngine::ReportError(std::string_view message, bool fatal) {
  // A game's reporter adds the event context and keeps error_last itself.
  if (reporter_) {
    reporter_->ReportError(message, fatal);
    return;
  }
  error_last_ = std::string(message);
  error_occurred_ = true;
}

void ScriptEngine::ReportErrorWithoutContext(std::string_view message, bool fatal) {
  if (reporter_) {
    reporter_->ReportErrorWithoutContext(message, fatal);
    return;
  }
  // Without a reporter there is no context to leave out, so this is the plain report.
  ReportError(message, fatal);
}

bool ScriptEngine::NestedTooDeeply(const CCode& code, int32_t pos) {
  errors_.Record(code, pos, "Script calls are nested too deeply.");
  // Always false, so EnterNestedExecution can return this directly as its failed entry.
  return false;
}

}  // namespace qv
