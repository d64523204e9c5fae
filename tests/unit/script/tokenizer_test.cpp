/*
 * Checks the tokenizer through a one-line summary of its output, then checks the numeric value
 * given for a number's text. Tokenize fills either a token list or an error with a position and a
 * message, and Describe turns either result into a single string, so each case is one equality.
 */
#include <gtest/gtest.h>

#include "script/rvalue.h"
#include "script/token_kinds.h"
#include "script/tokenizer.h"

using namespace qv;

namespace {

// Each token becomes kind:text@pos, joined by spaces. A failed run gives only "error@pos message"
// and drops any tokens already gathered.
std::string Describe(std::string_view code) {
  std::vector<RToken1> tokens;
  TokenizeError error;
  if (!Tokenize(code, tokens, error)) return "error@" + std::to_string(error.pos) + " " + error.message;
  std::string out;
  for (const RToken1& t : tokens) {
    if (!out.empty()) out += ' ';
    out += std::to_string(t.kind) + ":" + t.text + "@" + std::to_string(t.pos);
  }
  return out;
}

}  // namespace

TEST(Tokenizer, KindsTextsAndPositions) {
  struct Case {
    const char* code;
    const char* tokens;
  };
  // Positions count from 1, and every list ends with a kind -2 token with empty text. "1e5" splits
  // into 1 and e5, so numbers have no exponent form, and "$1F.5" shows that a hex number stops at
  // the dot.
  const Case cases[] = {
      {"", "-2:@4"},
      {"  // only a comment", "-2:@24"},
      {"a//x\nb", "0:a@1 0:b@6 -2:@10"},
      {"x=1/*c*/+2", "0:x@1 101:=@2 1:1@3 210:+@9 1:2@10 -2:@14"},
      {"/*/a", "0:a@4 -2:@8"},
      {"$1F.5", "1:$1F@1 1:.5@4 -2:@9"},
      {"a!=b", "0:a@1 207:!=@2 0:b@4 -2:@8"},
      {"a! =b", "0:a@1 203:!@2 101:=@4 0:b@5 -2:@9"},
      {"=<", "101:=@1 204:<@2 -2:@6"},
      {"**", "212:*@1 212:*@2 -2:@6"},
      {"Begin begin end{}", "0:Begin@1 11:begin@7 12:end@13 11:{@16 12:}@17 -2:@21"},
      {"'a\"b' \"c'd\"", "2:a\"b@1 2:c'd@7 -2:@15"},
      {"'open", "2:open   @1 -2:@10"},
      {"1.2.3 1e5", "1:1.2.3@1 1:1@7 0:e5@8 -2:@13"},
      {"a:=b<>c^^d", "0:a@1 101::=@2 0:b@4 207:<>@5 0:c@7 216:^^@8 0:d@10 -2:@14"},
      {"div mod xor not and or", "214:div@1 215:mod@5 216:xor@9 203:not@13 201:and@17 202:or@21 -2:@26"},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(c.code), c.tokens) << c.code;
}

TEST(Tokenizer, UnknownSymbolStopsAtItsPosition) {
  EXPECT_EQ(Describe("a = 1 # 2"), "error@7 Unexpected symbol.");
  EXPECT_EQ(Describe("a = \"#\" ?"), "error@9 Unexpected symbol.");
  EXPECT_EQ(Describe("\x80"), "error@1 Unexpected symbol.");
  EXPECT_EQ(Describe("/* # */ `"), "error@9 Unexpected symbol.");
}

TEST(Tokenizer, NumberValues) {
  struct Case {
    const char* text;
    double value;
  };
  // "1.2.3" reads as 1.23, so later dots are skipped while the digits keep accumulating.
  const Case cases[] = {
      {"1.25", 1.25}, {"$FF", 255}, {"$ff", 255}, {"$", 0}, {".5", 0.5}, {"1.2.3", 1.23},
      {"0.3", 0.3},   {"0.1", 0.1}, {"007", 7},   {"5.", 5},  {"$7FFFFFFFFFFFFFFF", 9223372036854775807.0},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberValue(c.text), c.value) << c.text;
  // The nearest double, not an accumulation of rounded steps.
  EXPECT_NE(NumberValue("0.3"), 0.1 + 0.2);
  EXPECT_EQ(NumberValue("0." + std::string(400, '0') + "1"), 0.0);
  EXPECT_THROW(NumberValue("1" + std::string(400, '0')), ScriptFault);
}
