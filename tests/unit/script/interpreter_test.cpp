/*
 * Tests the interpreter through the ScriptTest fixture. Its Run compiles and runs a program and
 * returns what show_debug_message printed, or the error text; CompileError with engine.Execute
 * runs code against a chosen self instead. The local Instance and ListWorld classes give the
 * engine a world of several instances for with, reads through an object and lookups by id. The
 * cases cover uninitialised variables, temporaries, arrays, switch order, read-only built-ins,
 * call-depth and step limits, faults thrown as exceptions, and how argument slots are kept across
 * script calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "script/argument_variables.h"
#include "script/builtin_variables.h"
#include "script/script_instance.h"
#include "script/variable_list.h"
#include "script/variable_names.h"
#include "script_fixture.h"

using namespace qv;
using qv::testing::ScriptTest;

namespace {

class InterpreterTest : public ScriptTest {};

// A world of several instances, some marked, in two objects.
class Instance : public ScriptInstance {
 public:
  // An instance with a fixed id and object; being marked hides it from FindById, and the with test
  // shows the engine skipping it too.
  Instance(int32_t id, int32_t object, bool marked = false) : id_(id), object_(object), marked_(marked) {}
  int32_t Id() const override { return id_; }
  int32_t ObjectIndex() const override { return object_; }
  CVariableList& Locals() override { return locals_; }
  bool IsMarked() const override { return marked_; }

 private:
  int32_t id_, object_;
  bool marked_;
  CVariableList locals_;
};

class ListWorld : public InstanceWorld {
 public:
  std::vector<std::unique_ptr<Instance>> all;
  // Searches by id in order; a marked instance counts as absent.
  ScriptInstance* FindById(int32_t id) override {
    for (auto& i : all) {
      if (i->Id() == id && !i->IsMarked()) return i.get();
    }
    return nullptr;
  }
  // The length and each position come from a fresh list built by Of, so both follow the order of
  // all.
  size_t ListLength(int32_t selector) override { return Of(selector).size(); }
  ScriptInstance* ListAt(int32_t selector, size_t position) override {
    auto list = Of(selector);
    return position < list.size() ? list[position] : nullptr;
  }

 private:
  // Instances of one object in the order of all, or every instance for sel::kAll. Marked ones are
  // included, leaving the engine to skip them.
  std::vector<ScriptInstance*> Of(int32_t selector) {
    std::vector<ScriptInstance*> out;
    for (auto& i : all) {
      if (selector == sel::kAll || i->ObjectIndex() == selector) out.push_back(i.get());
    }
    return out;
  }
};

std::string LastLine(const std::string& text) {
  // The error text separates its lines with carriage returns; the part after the last one is the
  // "at position N: message" line.
  size_t cr = text.rfind('\r');
  return cr == std::string::npos ? text : text.substr(cr + 1);
}

}  // namespace

TEST_F(InterpreterTest, UninitialisedVariablesAsZero) {
  engine.SetTreatUninitialisedAsZero(true);
  // n += 1 starts from 0, and both the two-dimensional read of m and the field of noone print 0.
  EXPECT_EQ(Run("n += 1; show_debug_message(n); show_debug_message(m[3, 4]); show_debug_message(noone.z)"), "1\n0\n0\n");
  // Reading does not create the variable.
  EXPECT_EQ(world.Instance().Locals().Find(VariableNameTable::Instance().Intern("m"), 0), nullptr);
  engine.SetTreatUninitialisedAsZero(false);
  // With the setting off, the same compound assignment reports its variable as unknown.
  EXPECT_EQ(LastLine(Run("n2 += 1")), "at position 1: Unknown variable n2");
}

// A temporary has one place however the code names it: plainly, through local, or
// through a selector computed at run time (also for names never declared with var).
TEST_F(InterpreterTest, TemporariesReachedByEveryName) {
  struct Case {
    const char* code;
    const char* printed;
  };
  const Case cases[] = {
      {"var t; s = -7; s.t = 5; show_debug_message(t); show_debug_message(local.t)", "5\n5\n"},
      {"s = -7; s.u = 1; s.u += 2; show_debug_message(s.u); show_debug_message(local.u)", "3\n3\n"},
      {"var t; t[2] = 4; s = -7; show_debug_message(s.t[2]); show_debug_message(local.t[2])", "4\n4\n"},
      {"var i; for (i = 0; i < 3; i += 1) { if i == 1 continue; show_debug_message(i) }", "0\n2\n"},
      {"var k; for (k = 'a'; k != 'b'; k = 'b') show_debug_message(k)", "a\n"},
      {"var w; w = 'a'; while w != 'b' { show_debug_message(w); w = 'b' }", "a\n"},
      // Operators on temporaries holding strings leave the real path for the general one.
      {"var a, b; a = 'x'; b = 'y'; a += b; show_debug_message(a + b); show_debug_message(-(a < b))", "xyy\n-1\n"},
  };
  // Each expected text is what show_debug_message printed, one line per call.
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.printed) << c.code;
}

TEST_F(InterpreterTest, ArrayElementsOfTemporariesAndInstanceVariables) {
  // Where an unqualified variable is read and stored is decided after the value, which
  // may declare it global.
  AddScript("declare", "globalvar gv; return 1");
  // declare() runs before gv[1] is stored and makes gv global, so the store goes to global.gv.
  EXPECT_EQ(Run("gv[1] = declare(); show_debug_message(global.gv[1])"), "1\n");
  AddScript("declare_ten", "globalvar gw; global.gw = 10; return 1");
  // gw = 1 lands on self. declare_ten then sets global.gw to 10 and returns 1, the read after the
  // call finds the global 10, and 11 is stored there, leaving self.gw at 1.
  EXPECT_EQ(Run("gw = 1; gw += declare_ten(); show_debug_message(global.gw); show_debug_message(self.gw)"),
            "11\n1\n");
  // Subscripts round half to even; a string element leaves the real path.
  EXPECT_EQ(Run("var t; t[1.5] = 3; t[2.5] = 4; show_debug_message(t[2]); show_debug_message(t[1] + t[2]); "
                "t[0] = 'x'; show_debug_message(t[0] + 'y')"),
            "4\n4\nxy\n");
  // Above, t[1.5] and t[2.5] both round to t[2], so 4 overwrites 3, and the unset t[1] reads 0 in
  // the sum. Here plain u and u[0] name the same element as u[0, 0], which gives "ss".
  EXPECT_EQ(Run("u[1, 2] = 5; show_debug_message(u[1, 2] * 2); u[0] = 's'; show_debug_message(u + u[0, 0])"), "10\nss\n");
  // Reading past the highest written index reports the unknown-variable-or-bounds message at the
  // read.
  EXPECT_EQ(LastLine(Run("var t; t[2] = 1; show_debug_message(t[5])")),
            "at position 37: Unknown variable t or array index out of bounds");
}

TEST_F(InterpreterTest, ErrorsOfTemporariesAndLabelsAtTheirPositions) {
  struct Case {
    const char* code;
    const char* last_line;
  };
  const Case cases[] = {
      // A compound assignment reports a missing variable at its start.
      {"var t; local.t += 1", "at position 8: Unknown variable t"},
      {"var i, j; for (i = 0; j < 3; i += 1) {}", "at position 23: Unknown variable j"},
      {"var i; for (i = 'a'; i != 'b'; i += 1) {}", "at position 32: Wrong type of arguments to +."},
      {"var w; w = 'a'; while w < 2 {}", "at position 27: Cannot compare arguments."},
      {"var w; if w < 2 {}", "at position 11: Unknown variable w"},
      {"var a; a = 2; b = a + '3'", "at position 23: Wrong type of arguments to +."},
      // A label inside braces is a statement, not a label of the switch.
      {"switch 1 { case 1: show_debug_message(1); { case 2: } }", "at position 45: Case statement only allowed inside switch statement."},
  };
  for (const Case& c : cases) EXPECT_EQ(LastLine(Run(c.code)), c.last_line) << c.code;
  engine.SetTreatUninitialisedAsZero(true);
  // With the setting on, an unset temporary reads 0: 0 * 2 + 1 prints 1, and t += 2 prints 2.
  EXPECT_EQ(Run("var t; show_debug_message(t * 2 + 1); t += 2; show_debug_message(t)"), "1\n2\n");
  engine.SetTreatUninitialisedAsZero(false);
}

// Constant labels are looked up in a table; other labels are evaluated in turn.
TEST_F(InterpreterTest, SwitchTakesTheFirstLabelInOrder) {
  struct Case {
    const char* code;
    const char* printed;
  };
  // Of two case 2 labels the first wins and break stops there, and -0 matches 0. A default placed
  // before case 3 is taken and falls through into it. The label k is evaluated and falls into case
  // 2. Finally 0.1 + 0.2 is not exactly 0.3, so default runs.
  const Case cases[] = {
      {"switch 2 { case 2: show_debug_message(1); break; case 2: show_debug_message(2) }", "1\n"},
      {"switch 0 { case -0: show_debug_message('zero') }", "zero\n"},
      {"switch 3 { case 1: show_debug_message(1); default: show_debug_message('d'); case 3: show_debug_message(3) }",
       "d\n3\n"},
      {"switch 'b' { case 1: show_debug_message(1); case 'b': show_debug_message('b') }", "b\n"},
      {"k = 2; switch 2 { case k: show_debug_message('k'); case 2: show_debug_message(2) }", "k\n2\n"},
      {"switch 0.1 + 0.2 { case 0.3: show_debug_message('near'); default: show_debug_message('exact') }", "exact\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.printed) << c.code;
}

TEST_F(InterpreterTest, ReadOnlyBuiltinRefusesAssignment) {
  // Registered with a getter only, so assignment is refused. The getter yields the instance's id,
  // so the fixture's self has id 100001.
  engine.Variables().Register(
      "readonly_thing", [](const VariableContext&, ScriptInstance& inst, int32_t, RValue& value) { value.SetReal(inst.Id()); },
      nullptr);
  EXPECT_EQ(Run("show_debug_message(readonly_thing)"), "100001\n");
  // Position 8 is the first character of readonly_thing after "a = 1; ".
  EXPECT_EQ(LastLine(Run("a = 1; readonly_thing = 2")), "at position 8: Cannot assign to the variable");
  // Qualified with global it is an ordinary global variable.
  EXPECT_EQ(Run("global.readonly_thing = 5; show_debug_message(global.readonly_thing)"), "5\n");
}

TEST_F(InterpreterTest, WithVisitsUnmarkedInstancesPresentAtTheStart) {
  ListWorld many;
  many.all.push_back(std::make_unique<Instance>(100001, 0));
  many.all.push_back(std::make_unique<Instance>(100002, 1, true));
  many.all.push_back(std::make_unique<Instance>(100003, 1));
  many.all.push_back(std::make_unique<Instance>(100004, 0));
  engine.SetWorld(&many);
  // self is instance 100001, of object 0.
  ScriptInstance& self = *many.all[0];
  RValue result;
  // with (0) visits the two instances of object 0, and other inside it is the caller, so mark
  // prints twice. (1).tag = 7 reaches 100003, the one unmarked instance of object 1, which with
  // (100003) then reads.
  ASSERT_EQ(CompileError("with (all) { hits = 1 }; with (0) { show_debug_message(other.mark) } (1).tag = 7;"
                         "with (100003) { if tag == 7 show_debug_message('tagged') }"),
            "");
  self.Locals().Set(VariableNameTable::Instance().Intern("mark"), 0, RValue::String("from self"));
  out.str("");
  ASSERT_TRUE(engine.Execute(self, self, *code, result)) << engine.Errors().Message();
  EXPECT_EQ(out.str(), "from self\nfrom self\ntagged\n");
  int32_t hits = VariableNameTable::Instance().Intern("hits");
  EXPECT_NE(many.all[0]->Locals().Find(hits, 0), nullptr);
  EXPECT_EQ(many.all[1]->Locals().Find(hits, 0), nullptr);  // marked
  EXPECT_NE(many.all[2]->Locals().Find(hits, 0), nullptr);
  // Reading through an object takes its first unmarked instance.
  ASSERT_EQ(CompileError("show_debug_message((1).tag)"), "");
  out.str("");
  ASSERT_TRUE(engine.Execute(self, self, *code, result));
  EXPECT_EQ(out.str(), "7\n");
  // The fixture's world is put back because many is about to go out of scope.
  engine.SetWorld(&world);
}

// A script that only returns a value of its arguments is computed without a run of its
// own, but it counts as one against the depth limit all the same.
TEST_F(InterpreterTest, ValueScriptsCountAgainstTheDepthLimit) {
  engine.SetMaxCallDepth(3);
  AddScript("leaf", "return argument0 + 1");
  AddScript("down", "if (argument0 <= 0) return leaf(argument0); return down(argument0 - 1)");
  // down(0) calls leaf at once and fits the limit of 3. down(1) adds one more down call, and the
  // call to leaf is refused.
  EXPECT_EQ(Run("show_debug_message(down(0))"), "1\n");
  std::string error = Run("show_debug_message(down(1))");
  EXPECT_EQ(LastLine(error), "at position 1: Script calls are nested too deeply.");
  // The error names each script the call passed through, outermost first.
  EXPECT_EQ(error.rfind("ERROR: In script down:\rIn script down:\rIn script leaf:\r", 0), 0u);
  // The depth unwinds to 0 after the error, and the next run works again.
  EXPECT_EQ(engine.CallDepth(), 0);
  EXPECT_EQ(Run("show_debug_message(down(0))"), "1\n");
}

TEST_F(InterpreterTest, RunawayRecursionEndsWithAMessage) {
  AddScript("forever", "return forever(argument0 + 1)");
  std::string error = Run("forever(0)");
  // Each recursive call adds a level until the default depth limit stops it, and the engine ends
  // the run with the same message.
  EXPECT_EQ(LastLine(error), "at position 1: Script calls are nested too deeply.");
  EXPECT_EQ(error.rfind("ERROR: In script forever:\r", 0), 0u);
  EXPECT_EQ(engine.CallDepth(), 0);
  // The engine is usable afterwards.
  EXPECT_EQ(Run("show_debug_message(1)"), "1\n");
}

TEST_F(InterpreterTest, StepLimitStopsEndlessLoops) {
  engine.SetStepLimit(1000);
  EXPECT_EQ(LastLine(Run("while true {}")), "at position 1: Execution step limit reached.");
  engine.SetStepLimit(-1);
}

TEST_F(InterpreterTest, ArithmeticFaultsThrowInsteadOfTrapping) {
  // Values grown by repeated multiplication end in a ScriptFault thrown out of Run, both in the
  // arithmetic and in a bitwise or on a huge value.
  EXPECT_THROW(Run("a = 1; repeat 12 a = (a + 1) * (a + 1) * 1000000"), ScriptFault);
  EXPECT_THROW(Run("a = 10000000000; repeat 3 a = a * a; b = a | 0"), ScriptFault);
  // Arguments come back even when a script ends by an exception.
  AddScript("boom", "a = 10000000000; repeat 6 a = a * a");
  // Slot 0 holds the caller's string before boom(1, 2) overwrites slots 0 and 1.
  engine.SetArgument(0, RValue::String("caller"));
  EXPECT_THROW(Run("boom(1, 2)"), ScriptFault);
  EXPECT_EQ(engine.Argument(0).Str(), "caller");
  // Slot 1, written by the call, is back to 0 after the throw.
  EXPECT_EQ(engine.Argument(1).Real(), 0);
  EXPECT_EQ(engine.CallDepth(), 0);
  // Also the slots beyond the call's own arguments, set aside while it ran.
  engine.SetArgument(3, RValue::String("beyond"));
  // Slot 3 lies beyond boom(1)'s single argument; it is set aside while the call runs and restored
  // after the throw.
  EXPECT_THROW(Run("boom(1)"), ScriptFault);
  EXPECT_EQ(engine.Argument(0).Str(), "caller");
  EXPECT_EQ(engine.Argument(3).Str(), "beyond");
  AddScript("third", "return argument3");
  // third(1) reads argument3 as 0, while the caller still reads "beyond" afterwards.
  EXPECT_EQ(Run("show_debug_message(third(1)); show_debug_message(argument3)"), "0\nbeyond\n");
}

TEST_F(InterpreterTest, ScriptCallOfAMissingScriptReportsAMessage) {
  AddScript("gone", "return 1");
  ASSERT_EQ(CompileError("a = gone()"), "");
  // Removing the script's code after compiling makes the call fail only at run time.
  engine.Scripts()[0].code.reset();
  RValue result;
  ScriptInstance& self = world.Instance();
  EXPECT_FALSE(engine.Execute(self, self, *code, result));
  EXPECT_EQ(LastLine(engine.Errors().Message()), "at position 5: Trying to execute non-existing script.");
}

TEST_F(InterpreterTest, ExpressionsAndResultValues) {
  ScriptInstance& self = world.Instance();
  RValue result;
  self.Locals().Set(VariableNameTable::Instance().Intern("s"), 0, RValue::String("a"));
  ASSERT_EQ(CompileError("1 +\r\n s", true), "");
  // ExecuteForValue fails on a real plus a string, leaves "ERROR" as the result and reports the
  // expression format, which holds the whole text.
  EXPECT_FALSE(engine.ExecuteForValue(self, self, *code, result));
  EXPECT_EQ(result.Str(), "ERROR");
  EXPECT_EQ(engine.Errors().Message(), "Error in expression:1 +\r\n s\r position 3: Wrong type of arguments to +.");
  ASSERT_EQ(CompileError("1 + v", true), "");
  self.Locals().Set(VariableNameTable::Instance().Intern("v"), 0, RValue(2));
  // 1 + v with v = 2 puts 3 in result.
  EXPECT_TRUE(engine.Execute(self, self, *code, result));
  EXPECT_EQ(result.Real(), 3);
  // A program's last assignment lands in the result slot.
  ASSERT_EQ(CompileError("a = 4; b = a * 2"), "");
  EXPECT_TRUE(engine.Execute(self, self, *code, result));
  // b = a * 2 with a = 4 puts 8 in result.
  EXPECT_EQ(result.Real(), 8);
  CCode uncompiled("a = 1", false);
  // Code that was never compiled is refused with an internal error.
  EXPECT_FALSE(engine.Execute(self, self, uncompiled, result));
  EXPECT_EQ(LastLine(engine.Errors().Message()), "at position 1: Internal Error: Executing non-compiled code.");
}

TEST_F(InterpreterTest, CallerArgumentsComeBackAfterACallWithFewer) {
  AddScript("inner", "argument5 = 'set'; argument1 = 'changed'; return argument0");
  AddScript("outer", "show_debug_message(inner(argument2)); show_debug_message(argument0 + argument1 + argument2); "
                     "show_debug_message(argument5)");
  // inner(argument2) gets 'c' as its argument0, and its writes to argument1 and argument5 stay
  // within its own call. So outer still prints abc and 0, and the top level's argument0 is 0.
  EXPECT_EQ(Run("outer('a', 'b', 'c'); show_debug_message(argument0)"), "c\nabc\n0\n0\n");
}

TEST_F(InterpreterTest, StringArgumentsLeaveTheRealPath) {
  AddScript("check", "var s; s = 'x'; s += argument0; if argument1 < 2 return s; return argument1 - 1");
  // check('a', 5): s becomes xa, 5 < 2 fails, and it returns 5 - 1 = 4. check('a', 1) returns xa.
  EXPECT_EQ(Run("show_debug_message(check('a', 5)); show_debug_message(check('a', 1))"), "4\nxa\n");
  // A string argument1 compared with 2 is reported at the comparison.
  EXPECT_EQ(LastLine(Run("check('a', 'b')")), "at position 48: Cannot compare arguments.");
}

TEST_F(InterpreterTest, ArgumentVariablesHaveFixedIds) {
  // The lowering reads argumentN straight from slot N by these ids.
  EXPECT_EQ(engine.Variables().Find("argument"), kArgumentArrayVariableId);
  for (int i = 0; i < ScriptEngine::kArgumentSlots; ++i) {
    // Every slot's id is the first argument id plus N.
    EXPECT_EQ(engine.Variables().Find("argument" + std::to_string(i)), kFirstArgumentVariableId + i);
  }
}

TEST_F(InterpreterTest, ArgumentVariables) {
  AddScript("string_join", "return argument0 + argument1 + argument2 + argument3");
  // argument[1] = 'set' changes argument1, and argument[0] is argument0, so string_join gets a,
  // set, a and the sixteenth argument p, giving asetap.
  AddScript("echo", "argument[1] = 'set'; return string_join(argument0, argument1, argument[0], argument15)");
  EXPECT_EQ(Run("show_debug_message(echo('a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p'))"),
            "asetap\n");
}
