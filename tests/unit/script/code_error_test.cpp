#include <gtest/gtest.h>

#include "script/code_error.h"

using namespace qv;

TEST(CodeError, ProgramMessageHasLineExcerptCaretAndPosition) {
  EXPECT_EQ(FormatCodeError("a = b", true, 5, "Unknown variable b"),
            "Error in code at line 1:\r   a = b\r      ^\rat position 5: Unknown variable b");
  // CR LF text: the line feed opens the line text and counts in the position.
  EXPECT_EQ(FormatCodeError("a=1\r\nb=2\r\nc=", true, 12, "M"),
            "Error in code at line 3:\r   \nc=\r    ^\rat position 3: M");
  // Plain line feeds break lines too.
  EXPECT_EQ(FormatCodeError("a=1\nb=2\nc=", true, 9, "M"), "Error in code at line 3:\r   c=\r  ^\rat position 1: M");
}

TEST(CodeError, PositionIsClampedToTheText) {
  // The end token lies past the text: the last character is reported.
  EXPECT_EQ(FormatCodeError("a =", true, 7, "M"), "Error in code at line 1:\r   a =\r    ^\rat position 3: M");
  EXPECT_EQ(FormatCodeError("ab", true, 0, "M"), "Error in code at line 1:\r   ab\r  ^\rat position 1: M");
  EXPECT_EQ(FormatCodeError("", true, 0, "M"), "Error in code at line 1:\r   \r ^\rat position 0: M");
  // A carriage return at the position starts the next line but shows the line it ends.
  EXPECT_EQ(FormatCodeError("ab\rcd", true, 3, "M"), "Error in code at line 2:\r   ab\r ^\rat position 0: M");
}

TEST(CodeError, ExpressionMessageShowsTheWholeText) {
  EXPECT_EQ(FormatCodeError("1 +\r'a'", false, 5, "Wrong type of arguments to +."),
            "Error in expression:1 +\r'a'\r position 1: Wrong type of arguments to +.");
}
