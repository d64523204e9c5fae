/*
 * Compiles and runs code typed into the debugger through game.script, on a TemporaryInstance built
 * fresh for each call. Watch values execute for a value and report run-time errors. DebugReadValue
 * can run on a given instance and reports nothing. ExecuteDebugCode runs statements and reports
 * errors. The CCode flag is true for both value readers and false for statements.
 */
#include "dialogs/debug_evaluation.h"

#include "dialogs/debug_value_text.h"
#include "runtime/error_report.h"
#include "runtime/game.h"
#include "runtime/instance.h"
#include "script/ccode.h"

namespace qv {

namespace {

// Made on the stack and gone when the code ends: never listed, never given an id.
struct TemporaryInstance {
  explicit TemporaryInstance(Game& game) { instance.Create(game.data, 0, 0, 0, 0); }
  CInstance instance;
};

}  // namespace

std::string DebugWatchValue(Game& game, const std::string& expression) {
  CCode code(expression, true);
  if (!code.Compile(game.script)) return "COMPILE ERROR";
  TemporaryInstance temp(game);
  RValue value;
  // Even after an error has been reported, the text of whatever value is left is returned.
  if (!game.script.ExecuteForValue(temp.instance, temp.instance, code, value))
    ReportRuntimeError(game, game.script.Errors().Message(), false);
  return DebugValueText(value);
}

bool DebugReadValue(Game& game, CInstance* self, const std::string& expression, RValue& out) {
  CCode code(expression, true);
  if (!code.Compile(game.script)) return false;
  TemporaryInstance temp(game);
  // The same instance serves as both self and other.
  CInstance& on = self ? *self : temp.instance;
  return game.script.Execute(on, on, code, out);
}

bool ExecuteDebugCode(Game& game, const std::string& text) {
  CCode code(text, false);
  if (!code.Compile(game.script)) return false;
  TemporaryInstance temp(game);
  RValue result;
  if (!game.script.Execute(temp.instance, temp.instance, code, result))
    ReportRuntimeError(game, game.script.Errors().Message(), false);
  // True means the code compiled, even when running it then failed.
  return true;
}

}  // namespace qv
