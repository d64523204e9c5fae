/*
 * Checks that the trimmed name is an identifier, compiles the value text as an expression and runs
 * it, then appends the result to the engine's constants; if any step fails, nothing is added and
 * the message is filled.
 */
#include "script/constant_definition.h"

#include "base/text_trim.h"
#include "script/ccode.h"
#include "script/script_engine.h"

namespace qv {

namespace {

bool IsLetterOrUnderscore(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "_a1" passes, while "1a" and an empty name fail, so a name that is blank after trimming is
// rejected.
bool IsIdentifier(std::string_view name) {
  if (name.empty() || !IsLetterOrUnderscore(name[0])) return false;
  for (char c : name) {
    if (!IsLetterOrUnderscore(c) && !IsDigit(c)) return false;
  }
  return true;
}

}  // namespace

bool DefineConstant(ScriptEngine& engine, ScriptInstance& temporary, std::string_view name,
                    std::string_view value_text, std::string& message) {
  std::string trimmed(TrimmedOfBlanks(name));
  if (!IsIdentifier(trimmed)) {
    message = "Constant name " + trimmed + "  is not valid.";
    return false;
  }
  CCode code(value_text, true);
  RValue value;
  if (!code.Compile(engine) || !engine.ExecuteForValue(temporary, temporary, code, value)) {
    message = "Value for constant " + trimmed + "  is not valid.";
    return false;
  }
  engine.Constants().Add(trimmed, value);
  return true;
}

}  // namespace qv
