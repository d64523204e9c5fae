// Compiles arbitrary bytes as a program and as an expression, and runs what compiles
// with a bound on loop rounds and calls. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "script/ccode.h"
#include "script/debug_functions.h"
#include "script/default_world.h"
#include "script/script_engine.h"

namespace {

void CompileAndRun(qv::ScriptEngine& engine, qv::SingleInstanceWorld& world, const std::string& text, bool expression) {
  qv::CCode code(text, expression);
  if (!code.Compile(engine)) return;
  qv::RValue result;
  engine.SetStepLimit(20000);
  try {
    engine.Execute(world.Instance(), world.Instance(), code, result);
  } catch (const qv::ScriptFault&) {
    // The unexpected-error path of arithmetic faults: a clean end, not a crash.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  qv::ScriptEngine engine;
  qv::RegisterDebugFunctions(engine.Functions());
  qv::SingleInstanceWorld world;
  engine.SetWorld(&world);
  engine.SetMaxCallDepth(200);
  // The same text as a script lets the code recurse through it.
  engine.AddScript("self_script", text);
  try {
    if (!engine.Scripts()[0].code->Compile(engine)) engine.Scripts()[0].code.reset();
    CompileAndRun(engine, world, text, false);
    CompileAndRun(engine, world, text, true);
  } catch (const qv::ScriptFault&) {
    // A number literal beyond the range of doubles faults while compiling.
  }
  return 0;
}
