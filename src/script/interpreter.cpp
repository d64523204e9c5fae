// Running compiled code: the lowered nodes of a piece of code, for a self and an other.
#include "script/ccode.h"
#include "script/exec_frame.h"
#include "script/exec_program.h"
#include "script/script_engine.h"

namespace qv {

bool ScriptEngine::Execute(ScriptInstance& self, ScriptInstance& other, const CCode& code, RValue& result) {
  errors_.ClearFlag();
  if (!code.IsCompiled()) {
    errors_.Record(code, 0, "Internal Error: Executing non-compiled code.");
    return false;
  }
  if (code.Kind() == CCode::kConstantExpression) {
    result = code.Constant();
    return true;
  }
  if (!EnterExecution(code, 0)) return false;
  struct Leave {
    ScriptEngine& engine;
    ~Leave() { engine.LeaveExecution(); }
  } leave{*this};
  const ExecProgram& program = *code.Program();
  LocalSlots locals(program.LocalCount());
  ExecFrame frame(*this, code, program, self, other, locals.Data());
  const ExecNode& root = program.Root();
  if (code.Kind() == CCode::kExpression) return frame.EvalInto(root, result);
  return root.exec(frame, root, result) != kExecError;
}

}  // namespace qv
