/*
 * Checks that ConvertLineBreaks turns '#' into a carriage return, that a backslash before '#'
 * gives a literal '#', and that any other backslash is kept.
 */
#include <gtest/gtest.h>

#include "base/line_breaks.h"

namespace qv {
namespace {

TEST(LineBreaksTest, HashBreaksUnlessEscaped) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"a#b", "a\rb"},   {"a\\#b", "a#b"},  {"#", "\r"},        {"##", "\r\r"},
               {"\\\\#", "\\#"}, {"a\\b", "a\\b"}, {"\\#\\#", "##"},    {"", ""},
               {"\\##", "#\r"},  {"#\\", "\r\\"}};
  for (const auto& c : cases) EXPECT_EQ(ConvertLineBreaks(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace qv
