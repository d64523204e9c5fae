/*
 * Tests how the script engine turns names into function ids. Added scripts are searched first,
 * then an extension object, then the built-in functions registered from the random and arithmetic
 * sets. Each source has its own id range, starting at kFirstExtensionFunctionId and
 * kFirstScriptFunctionId. ArgumentCount gives -100 for ids outside the built-in table below the
 * script range, and -1 for choose and for an empty script id.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "functions/math_string_functions.h"
#include "script/script_engine.h"

using namespace qv;

namespace {

// One extension function, named like a built-in one.
class OneExtension : public ExtensionFunctions {
 public:
  // The extension knows only "abs", matched exactly. It gives 3 arguments for index 0 and -100 for
  // any other index.
  int32_t Find(std::string_view name) const override { return name == "abs" ? 0 : -1; }
  int32_t ArgumentCount(int32_t index) const override { return index == 0 ? 3 : -100; }
  bool Call(int32_t, CallContext&) override { return true; }
};

}  // namespace

TEST(FunctionRegistry, ScriptsThenExtensionsThenBuiltInsAndTheirArgumentCounts) {
  ScriptEngine engine;
  RegisterRandomFunctions(engine.Functions());
  RegisterArithmeticFunctions(engine.Functions());
  int32_t abs_id = engine.FindFunction("abs");
  ASSERT_GE(abs_id, 0);
  ASSERT_LT(abs_id, kFirstScriptFunctionId);
  EXPECT_EQ(engine.ArgumentCount(abs_id), 1);
  EXPECT_EQ(engine.ArgumentCount(engine.FindFunction("choose")), -1);
  // Lookup is case-sensitive, so "Abs" finds nothing.
  EXPECT_EQ(engine.FindFunction("Abs"), -1);
  EXPECT_EQ(engine.ArgumentCount(-1), -100);
  EXPECT_EQ(engine.ArgumentCount(static_cast<int32_t>(engine.Functions().Count())), -100);
  EXPECT_EQ(engine.ArgumentCount(kFirstScriptFunctionId + 3), -1);

  OneExtension extension;
  engine.SetExtensions(&extension);
  // The extension now hides the built-in abs.
  EXPECT_EQ(engine.FindFunction("abs"), kFirstExtensionFunctionId);
  EXPECT_EQ(engine.ArgumentCount(kFirstExtensionFunctionId), 3);

  engine.AddScript("sqr", "");
  // Scripts take ids in the order they are added, and a script named abs hides both the extension
  // and the built-in. sqrt is known to neither, so it falls through to the built-in table.
  engine.AddScript("abs", "return 7");
  EXPECT_EQ(engine.FindFunction("abs"), kFirstScriptFunctionId + 1);
  EXPECT_EQ(engine.FindFunction("sqr"), kFirstScriptFunctionId);
  EXPECT_EQ(engine.FindFunction("sqrt"), engine.Functions().Find("sqrt"));
}
