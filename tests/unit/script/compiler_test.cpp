/*
 * Tests the compiler through the ScriptTest fixture. CompileError compiles a text as a program, or
 * as an expression when given true, leaves the result in code and returns the recorded message or
 * an empty string. The tests read the token tree from Root and check compile messages with their
 * positions and constant folding. They also check how names resolve to instance selectors, the
 * order names are classified in and the nesting limit.
 */
#include <gtest/gtest.h>

#include "script/compiler.h"
#include "script/script_instance.h"
#include "script/token_kinds.h"
#include "script_fixture.h"

using namespace qv;
using qv::testing::ScriptTest;

namespace {

class CompilerTest : public ScriptTest {
 protected:
  // The top token of the last compiled code.
  const RToken& Root() { return code->Root(); }
};

// Just the message after "at position N: " (or the whole text of other formats).
std::string MessageOf(const std::string& recorded) {
  // Finds the last "at position " and then the ": " after it. Without such text rfind gives npos,
  // the find from npos fails too, and the whole text comes back.
  size_t at = recorded.find(": ", recorded.rfind("at position "));
  return at == std::string::npos ? recorded : recorded.substr(at + 2);
}

std::string PositionOf(const std::string& recorded) {
  size_t at = recorded.rfind("at position ");
  if (at == std::string::npos) return "";
  // 12 is the length of "at position "; for "at position 7: Unexpected symbol." this yields "7".
  return recorded.substr(at + 12, recorded.find(':', at) - at - 12);
}

}  // namespace

TEST_F(CompilerTest, EveryCompileMessageAtItsPosition) {
  struct Case {
    const char* code;
    const char* message;
    const char* position;
  };
  // Positions count from 1: in "a = 1 # 2" the # is character 7. Errors at the end of the text, as
  // in "a[1" or "a = 1; if 1", point at the last character.
  const Case cases[] = {
      {"a = 1 # 2", "Unexpected symbol.", "7"},
      {"a = nothing(1)", "Unknown function or script: nothing", "5"},
      {"a = 1; if 1", "Unexpected end of code reached.", "11"},
      {"{ a = 1 } b = 2", "Program ends before end of the code.", "11"},
      {"5 = 1", "Variable name expected.", "3"},
      {"a.(b) = 1", "Variable name expected.", "3"},
      {"a == 1;", "Assignment operator expected.", "3"},
      {"var argument0", "Cannot redeclare a builtin variable.", "5"},
      {"for a = 1", "Symbol ( expected.", "5"},
      {"a = (1", "Symbol ) expected.", "6"},
      {"a = (1 2)", "Symbol ) expected.", "8"},
      {"show_debug_message(1", "Symbol ) expected.", "20"},
      {"show_debug_message(1;", "Symbol , or ) expected.", "21"},
      {"a[1;", "Symbol , or ] expected.", "4"},
      {"a[1", "Symbol ] expected.", "3"},
      {"switch 1 a = 1", "Symbol { expected.", "10"},
      {"switch 1 {", "Symbol } expected.", "10"},
      {"{ a = 1", "Symbol } expected.", "7"},
      {"case 1 a", "Symbol : expected.", "8"},
      {"default a", "Symbol : expected.", "9"},
      {"do a = 1", "Keyword until expected.", "8"},
      {"show_debug_message(1, 2)", "Wrong number of arguments to function or script.", "24"},
      {"a[1, 2, 3] = 1", "Only 1- and 2-dimensional arrays are supported.", "12"},
      {"return;", "Unexpected symbol in expression.", "7"},
      {"'s'.a = 1", "Left hand side must be a real value.", "1"},
      {"x = 1/0", "Division by 0.", "7"},
      {"x = 1 mod 0", "Modulo by 0.", "11"},
      {"x = -'a'", "Wrong type of arguments to unary operator.", "6"},
      {"x = 1 < 'a'", "Cannot compare arguments.", "9"},
      {"x = 'a' - 'b'", "Wrong type of arguments to -.", "11"},
  };
  for (const Case& c : cases) {
    std::string recorded = CompileError(c.code);
    EXPECT_EQ(MessageOf(recorded), c.message) << c.code;
    EXPECT_EQ(PositionOf(recorded), c.position) << c.code;
  }
}

TEST_F(CompilerTest, ProgramsThatCompile) {
  // The cases include a statement with no separator, = as a comparison in if, an empty subscript
  // on the left, comments between a name and its parenthesis, and begin/end with :=.
  for (const char* ok : {"", "  // nothing", "a = 1; { b = 2 }", "x = 3 y = 4", "if a = 1 b = 2", "a[] = 1",
                         "x = 1/y", "show_debug_message  /* c */ (1)", "begin a := 1 end", "a = -(-b).c.d",
                         "for (i = 0; i < 3; i += 1) {}", "switch a { }", "var; globalvar a, b c"}) {
    EXPECT_EQ(CompileError(ok), "") << ok;
  }
}

TEST_F(CompilerTest, EmptyTextsAndExpressionKinds) {
  ASSERT_EQ(CompileError(""), "");
  EXPECT_EQ(Root().kind, tok::kEmptyProgram);
  ASSERT_EQ(CompileError("", true), "");
  EXPECT_EQ(code->Kind(), CCode::kConstantExpression);
  // An empty expression compiles to the constant 0, and in "3 4" only the first operand is kept.
  EXPECT_EQ(code->Constant().Real(), 0);
  ASSERT_EQ(CompileError("3 4", true), "");
  EXPECT_EQ(code->Constant().Real(), 3);
  ASSERT_EQ(CompileError("2+3*4", true), "");
  EXPECT_EQ(code->Kind(), CCode::kConstantExpression);
  EXPECT_EQ(code->Constant().Real(), 14);
  // A variable operand keeps the code a plain expression rather than a constant.
  ASSERT_EQ(CompileError("a + 1", true), "");
  EXPECT_EQ(code->Kind(), CCode::kExpression);
}

TEST_F(CompilerTest, FoldsOnlyConstantOperands) {
  // (a + 1) + 2 keeps both additions: folding never reorders.
  ASSERT_EQ(CompileError("a + 1 + 2", true), "");
  const RToken& root = Root();
  EXPECT_EQ(root.kind, tok::kBinary);
  EXPECT_EQ(root.children[0].kind, tok::kBinary);
  ASSERT_EQ(CompileError("a + (1 + 2)", true), "");
  // Parenthesised constants fold into one constant, here 1 + 2 = 3.
  EXPECT_EQ(Root().children[1].kind, tok::kConstant);
  EXPECT_EQ(Root().children[1].value.Real(), 3);
}

TEST_F(CompilerTest, VariablesResolveToSelectorsAndTemporaries) {
  ASSERT_EQ(CompileError("var t; t = 1; u = 2; global.g = 3; other.o = 4; q[1] = 5"), "");
  const RToken& block = Root();
  ASSERT_EQ(block.children.size(), 6u);
  // Six statements, the first being var t. Each assignment's target is its first child, and its
  // instance field says where the name resolved.
  EXPECT_EQ(block.children[1].children[0].kind, tok::kSimpleVariable);
  EXPECT_EQ(block.children[1].children[0].instance, sel::kLocal);
  EXPECT_EQ(block.children[2].children[0].instance, sel::kUnqualified);
  EXPECT_EQ(block.children[3].children[0].instance, sel::kGlobal);
  EXPECT_EQ(block.children[4].children[0].instance, sel::kOther);
  // Subscripted variables keep their instance expression.
  EXPECT_EQ(block.children[5].children[0].kind, tok::kVariable);
  // A use before the declaration stays an instance variable.
  ASSERT_EQ(CompileError("w = 1; var w; w = 2"), "");
  // Resolution follows where var stands in the text: w before the declaration stays unqualified,
  // and w after it is a temporary.
  EXPECT_EQ(Root().children[0].children[0].instance, sel::kUnqualified);
  EXPECT_EQ(Root().children[2].children[0].instance, sel::kLocal);
}

TEST_F(CompilerTest, NameClassificationOrder) {
  struct Names : ResourceNameLookup {
    // A resource lookup that answers only spr_pi, with 7.
    bool FindResourceConstant(std::string_view name, RValue& value) const override {
      if (name != "spr_pi") return false;
      value = RValue(7);
      return true;
    }
  } names;
  engine.SetResourceNames(&names);
  engine.Constants().Add("spr_pi", RValue(1));
  engine.Constants().Add("pi", RValue(3));  // a game constant hides the built-in one
  ASSERT_EQ(CompileError("spr_pi * 10 + pi", true), "");
  // spr_pi comes from the resource names (7) ahead of the game constant (1), and pi from the game
  // constant (3), so 7 * 10 + 3 = 73.
  EXPECT_EQ(code->Constant().Real(), 73);
  // A script replaces a built-in function of the same name.
  AddScript("show_debug_message", "return argument_count_unused");
  // Three arguments compile, so the call resolves to the script rather than to the built-in, which
  // takes one argument as the error cases above show.
  EXPECT_EQ(CompileError("show_debug_message(1, 2, 3)"), "");
  // The lookup is unset again because names lives on this test's stack.
  engine.SetResourceNames(nullptr);
}

TEST_F(CompilerTest, RecompilingIsAnError) {
  ASSERT_EQ(CompileError("a = 1"), "");
  // Compiling code that is already compiled fails and records an internal error.
  EXPECT_FALSE(code->Compile(engine));
  EXPECT_EQ(MessageOf(engine.Errors().Message()), "Internal Error: Recompiling compiled code.");
}

TEST_F(CompilerTest, DeepNestingIsACompileErrorNotACrash) {
  // Four shapes, each 5000 deep: parentheses, a chain of additions, nested ifs and stacked unary
  // minus.
  std::string parens = "a = " + std::string(5000, '(') + "1" + std::string(5000, ')');
  EXPECT_EQ(MessageOf(CompileError(parens)), "Code is nested too deeply.");
  std::string chain = "a = 1";
  for (int i = 0; i < 5000; ++i) chain += " + b";
  EXPECT_EQ(MessageOf(CompileError(chain)), "Code is nested too deeply.");
  std::string ifs;
  for (int i = 0; i < 5000; ++i) ifs += "if 1 ";
  EXPECT_EQ(MessageOf(CompileError(ifs + "a = 1")), "Code is nested too deeply.");
  std::string unary = "a = " + std::string(5000, '-') + "1";
  EXPECT_EQ(MessageOf(CompileError(unary)), "Code is nested too deeply.");
  // Ordinary long code is fine.
  std::string moderate = "a = 0";
  // 500 chained additions stay under the limit.
  for (int i = 0; i < 500; ++i) moderate += " + 1";
  EXPECT_EQ(CompileError(moderate), "");
}

TEST_F(CompilerTest, TextIsKeptScrambledButReadsBack) {
  // The length 16 is passed so that the embedded NUL and the bytes after it stay in the text.
  std::string text("a = \"\xff\x01\" // \0 x", 16);
  CCode c(text, false);
  EXPECT_EQ(c.GetText(), text);
}
