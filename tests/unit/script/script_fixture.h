#pragma once
// An engine with show_debug_message, one default instance, and helpers that compile
// and run code and return what it printed or the recorded error.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "script/ccode.h"
#include "script/debug_functions.h"
#include "script/default_world.h"
#include "script/script_engine.h"

namespace qv::testing {

class ScriptTest : public ::testing::Test {
 protected:
  ScriptTest() {
    RegisterDebugFunctions(engine.Functions());
    engine.SetDebugOutput(&out);
    engine.SetWorld(&world);
  }

  // Compiles code as a program; the recorded message when it fails, else "".
  std::string CompileError(const std::string& text, bool expression = false) {
    code = std::make_unique<CCode>(text, expression);
    return code->Compile(engine) ? "" : engine.Errors().Message();
  }

  // Compiles and runs; returns the printed lines, or "ERROR: " + the message.
  std::string Run(const std::string& text) {
    out.str("");
    std::string compile = CompileError(text);
    if (!compile.empty()) return "COMPILE: " + compile;
    RValue result;
    ScriptInstance& self = world.Instance();
    if (!engine.Execute(self, self, *code, result)) return out.str() + "ERROR: " + engine.Errors().Message();
    return out.str();
  }

  void AddScript(const std::string& name, const std::string& text) {
    int32_t index = engine.AddScript(name, text);
    ASSERT_TRUE(engine.Scripts()[static_cast<size_t>(index)].code->Compile(engine)) << engine.Errors().Message();
  }

  ScriptEngine engine;
  SingleInstanceWorld world;
  std::ostringstream out;
  std::unique_ptr<CCode> code;
};

}  // namespace qv::testing
