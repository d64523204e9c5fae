/*
 * Compiles and runs one-off code through game.script, reporting each failure with the compiler or
 * engine message after a prefix and a carriage return.
 */
#include "runtime/run_code.h"

#include "runtime/error_report.h"
#include "runtime/game.h"
#include "script/ccode.h"

namespace qv {

bool RunCreationCode(Game& game, CInstance* self, const std::string& text, const std::string& compile_prefix,
                     const std::string& run_prefix) {
  CCode code(text, false);
  if (!code.Compile(game.script)) {
    ReportError(game, compile_prefix + "\r" + game.script.Errors().Message(), false);
    return false;
  }
  RValue result;
  // Execute's result value is discarded; only success or failure matters here.
  if (!game.script.Execute(*self, *self, code, result)) {
    ReportError(game, run_prefix + "\r" + game.script.Errors().Message(), false);
    return false;
  }
  return true;
}

void RunLibraryInitCode(Game& game) {
  CInstance temp;
  temp.Create(game.data, 0, 0, 0, 0);
  for (const std::string& text : game.data.library_init_code) {
    if (text.empty()) continue;
    CCode code(text, false);
    // A compile error is reported as fatal and stops the remaining texts, while an execution
    // failure is not reported and the next text still runs.
    if (!code.Compile(game.script)) {
      ReportError(game, "COMPILATION ERROR in library initialization code\r" + game.script.Errors().Message(), true);
      return;
    }
    RValue result;
    game.script.Execute(temp, temp, code, result);
  }
}

}  // namespace qv
