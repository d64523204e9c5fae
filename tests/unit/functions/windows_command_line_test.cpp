#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "functions/windows_command_line.h"

using namespace qv;

namespace {

struct SplitCase {
  const char* line;
  std::vector<std::string> args;
};

}  // namespace

TEST(WindowsCommandLine, SplitsAsWindowsProgramsDo) {
  const SplitCase cases[] = {
      {"", {}},
      {"  \t ", {}},
      {"prog", {"prog"}},
      {"  prog   a\tb  ", {"prog", "a", "b"}},
      // The program's name: quotes group, backslashes are plain characters.
      {"\"C:\\Program Files\\x.exe\" -a", {"C:\\Program Files\\x.exe", "-a"}},
      {"C:\\dir\\x.exe \"a b\"", {"C:\\dir\\x.exe", "a b"}},
      {"\"a b\"c d", {"a bc", "d"}},
      {"\"C:\\dir\\\" x", {"C:\\dir\\", "x"}},
      // The arguments: backslashes count only before a quote.
      {"p a\\\\\\b d\"e f\"g h", {"p", "a\\\\\\b", "de fg", "h"}},
      {"p a\\\\\\\"b c d", {"p", "a\\\"b", "c", "d"}},
      {"p a\\\\\\\\\"b c\" d e", {"p", "a\\\\b c", "d", "e"}},
      {"p \"a\\\\\"", {"p", "a\\"}},
      // Two quotes inside quotes are one quote, and quoting goes on.
      {"p a\"b\"\" c d", {"p", "ab\" c d"}},
      {"p \"\"", {"p", ""}},
      {"p \"\" x", {"p", "", "x"}},
      {"p \"unclosed arg", {"p", "unclosed arg"}},
      // Nothing is shell syntax.
      {"p a;rm $HOME `x` |y", {"p", "a;rm", "$HOME", "`x`", "|y"}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(SplitWindowsCommandLine(c.line), c.args) << c.line;
}

TEST(WindowsCommandLine, ArgumentsAloneFollowTheArgumentRules) {
  EXPECT_EQ(SplitWindowsArguments(""), std::vector<std::string>{});
  EXPECT_EQ(SplitWindowsArguments("\"a b\" c\\\"d"), (std::vector<std::string>{"a b", "c\"d"}));
  // The first word is not a program here: its backslash before a quote escapes it.
  EXPECT_EQ(SplitWindowsArguments("x\\\"y"), std::vector<std::string>{"x\"y"});
}
