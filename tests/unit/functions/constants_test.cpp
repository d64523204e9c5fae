/*
 * Checks the script engine's constant table: the fixture loads the built-in constants and the
 * arithmetic functions into one engine, and each test reads entries by name or defines game
 * constants through DefineConstant. Definitions stay in that engine for the rest of the test, so
 * later values can name earlier constants and built-in names can be taken over.
 */
#include <gtest/gtest.h>

#include <string>

#include "functions/builtin_constants.h"
#include "functions/math_string_functions.h"
#include "script/constant_definition.h"
#include "script/default_world.h"
#include "script/script_engine.h"

using namespace qv;

namespace {

class Constants : public ::testing::Test {
 protected:
  Constants() {
    RegisterBuiltinConstants(engine.Constants());
    RegisterArithmeticFunctions(engine.Functions());  // sqrt in constant values
  }

  double Value(const std::string& name) {
    const RValue* v = engine.Constants().Find(name);
    // EXPECT_TRUE records the failure but lets the test go on, so the fallback below avoids a null
    // dereference and returns a number no expected value uses.
    EXPECT_TRUE(v) << name;
    return v ? v->Real() : -999999;
  }

  // "" when defined, else the message to show.
  std::string Define(const std::string& name, const std::string& value) {
    // DefineConstant needs an instance to evaluate the value against; each call gets its own and
    // drops it afterwards.
    DefaultInstance temporary;
    std::string message;
    return DefineConstant(engine, temporary, name, value, message) ? "" : message;
  }

  ScriptEngine engine;
};

TEST_F(Constants, EveryBuiltInConstantIsThere) {
  // The count covers the whole table, so an added or lost constant fails here even when every
  // sampled name below still matches.
  EXPECT_EQ(engine.Constants().Count(), 289u);
  struct Case {
    const char* name;
    double value;
  };
  // The samples include both ends of numbered runs, such as vk_f1 to vk_f12, ev_user0 to ev_user15
  // and both joystick button ranges, so an off-by-one in a run shows up.
  for (Case c : {Case{"self", -1}, {"pi", 3.141592653589793}, {"pr_trianglefan", 6}, {"c_orange", 4235519},
                 {"c_silver", 12632256}, {"bm_src_alpha_sat", 11}, {"se_equalizer", 64}, {"fa_bottom", 2},
                 {"mb_any", -1}, {"vk_f1", 112}, {"vk_f12", 123}, {"vk_numpad0", 96}, {"vk_numpad9", 105},
                 {"vk_ralt", 165}, {"ev_trigger", 11}, {"ev_joystick1_button1", 21}, {"ev_joystick1_button8", 28},
                 {"ev_joystick2_button1", 36}, {"ev_joystick2_button8", 43}, {"ev_mouse_wheel_down", 61},
                 {"ev_user0", 10}, {"ev_user15", 25}, {"ev_close_button", 30}, {"ev_step_end", 2},
                 {"dll_stdcall", 1}, {"fa_archive", 32}, {"cr_arrrow", -2}, {"cr_size_all", -22},
                 {"pt_shape_snow", 13}, {"ps_change_motion", 2}, {"ef_snow", 11}}) {
    EXPECT_EQ(Value(c.name), c.value) << c.name;
  }
  // One step past the end of each run must not exist.
  EXPECT_EQ(engine.Constants().Find("vk_f13"), nullptr);
  EXPECT_EQ(engine.Constants().Find("ev_user16"), nullptr);
}

TEST_F(Constants, GameConstantsAreTrimmedCheckedAndEvaluated) {
  // The spaces and tab around the name are trimmed away; the expected 16711681 means c_blue reads
  // as 16711680.
  EXPECT_EQ(Define("  _lives2\t", "c_blue + 1"), "");
  EXPECT_EQ(Value("_lives2"), 16711681);
  // 16711681 * 2 + sqrt(16) = 33423362 + 4 = 33423366.
  EXPECT_EQ(Define("twice", "_lives2 * 2 + sqrt(16)"), "");
  EXPECT_EQ(Value("twice"), 33423366);
  // A string value joins with + and is read back with Str, not Real.
  EXPECT_EQ(Define("greeting", "'hi' + ' you'"), "");
  EXPECT_EQ(engine.Constants().Find("greeting")->Str(), "hi you");

  // The message holds the trimmed name followed by two spaces, so a name that trims to nothing
  // leaves three spaces after "name".
  EXPECT_EQ(Define("2lives", "1"), "Constant name 2lives  is not valid.");
  EXPECT_EQ(Define(" a-b ", "1"), "Constant name a-b  is not valid.");
  EXPECT_EQ(Define("  ", "1"), "Constant name   is not valid.");
  // A value fails when it names an undefined constant, does not parse, or adds a string to a real;
  // a failed definition adds no entry.
  EXPECT_EQ(Define("early", "later + 1"), "Value for constant early  is not valid.");
  EXPECT_EQ(Define("broken", "1 +"), "Value for constant broken  is not valid.");
  EXPECT_EQ(Define("typed", "1 + 'a'"), "Value for constant typed  is not valid.");
  EXPECT_EQ(engine.Constants().Find("early"), nullptr);
}

TEST_F(Constants, LaterDefinitionsHideEarlierOnes) {
  // c_red is a built-in constant; once defined again the new value is found, and the second
  // definition reads the first, giving 1 + 1.
  EXPECT_EQ(Define("c_red", "1"), "");
  EXPECT_EQ(Value("c_red"), 1);
  EXPECT_EQ(Define("c_red", "c_red + 1"), "");
  EXPECT_EQ(Value("c_red"), 2);
}

}  // namespace
