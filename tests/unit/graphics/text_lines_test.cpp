// Lines, wrapping and measuring of text, and fonts made from sprites: pure table work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/sprite_font.h"
#include "graphics/text_lines.h"
#include "graphics/text_metrics.h"
#include "resources/font.h"
#include "resources/sprite.h"

namespace qv {
namespace {

// Every character 6 wide, the space 3 and the hyphen 4; lines 10 high.
CFont TableFont(int32_t first = 32, int32_t last = 127) {
  CFont f;
  f.font_name = "Table";
  f.first_character = first;
  f.last_character = last;
  for (size_t c = 0; c < 256; ++c) {
    f.glyph_shift[c] = 6;
    f.glyph_height[c] = 10;
  }
  f.glyph_shift[' '] = 3;
  f.glyph_shift['-'] = 4;
  return f;
}

TEST(SplitTextLines, BreaksReturnsFeedsAndWrapping) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* text;
    int32_t width;
    Lines expected;
  } cases[] = {
      {"", -1, {}},
      {"Hello#World", -1, {"Hello", "World"}},
      {"Hello\\#World", -1, {"Hello#World"}},
      {"abc#", -1, {"abc"}},               // a break at the end starts no line
      {"#abc", -1, {"", "abc"}},           // one at the start makes an empty line
      {"#", -1, {""}},
      {"##", -1, {"", ""}},
      {"a\r\nb", -1, {"a", "b"}},          // a feed after a return belongs to it
      {"\nb", -1, {"", "b"}},
      {"a\n\nb", -1, {"a", "", "b"}},
      {"a\r\n\nb", -1, {"a", "", "b"}},
      {"ab cd", 27, {"ab cd"}},            // 15 + 12: exactly the width still fits
      {"ab cd", 26, {"ab ", "cd"}},        // the space counts in the width
      {"abcdefgh ij", 10, {"abcdefgh ", "ij"}},  // a long word stands alone, unbroken
      {"ab-cd", 20, {"ab-", "cd"}},
      {"ab-cd", 28, {"ab-cd"}},
      {"ab cd", 0, {"ab ", "cd"}},
      {"#ab", 5, {"", "ab"}},
      {"a  b", 100, {"a  b"}},
      {"aa bb cc dd", 33, {"aa bb ", "cc dd"}},
  };
  const CFont font = TableFont();
  for (const Case& c : cases) EXPECT_EQ(SplitTextLines(font, c.text, c.width), c.expected) << c.text << " " << c.width;
}

TEST(TextMetrics, ShiftsOutsideTheRange) {
  struct Case {
    int32_t first, last;
    uint8_t character;
    int32_t expected;
  } cases[] = {
      {32, 127, 'A', 6},
      {32, 127, 200, 3},  // the range holds the space: it advances as the space
      {0, 127, 200, 3},
      {33, 127, 200, 8},  // else as the first character
      {65, 90, ' ', 8},
      {0, 20, 'A', 8},
  };
  for (const Case& c : cases) {
    CFont font = TableFont(c.first, c.last);
    if (c.first != ' ') font.glyph_shift[size_t(c.first)] = 8;
    EXPECT_EQ(GlyphShift(font, c.character), c.expected) << c.first << "-" << c.last << " " << int(c.character);
  }
}

TEST(TextMetrics, SizesOfTexts) {
  const CFont font = TableFont();
  EXPECT_EQ(TextWidth(font, "", -1), 1);
  EXPECT_EQ(TextHeight(font, "", -1, -1), 1);
  EXPECT_EQ(TextWidth(font, "ab#abc", -1), 18);
  EXPECT_EQ(TextHeight(font, "a#b#c", -1, -1), 30);
  EXPECT_EQ(TextHeight(font, "a#b#c", 15, -1), 40);  // first line, then two steps of 15
  EXPECT_EQ(TextHeight(font, "ab cd", -1, 20), 20);
  EXPECT_EQ(TextWidth(font, "ab cd", 20), 15);
}

// Frames of 4 × 2: opaque, one opaque column at x = 2, and blank.
CSprite ThreeFrames() {
  CSprite s;
  TBitmap32 opaque(4, 2), column(4, 2), blank(4, 2);
  for (uint32_t& p : opaque.pixels) p = 0xFFFFFFFFu;
  column.At(2, 1) = 0x01000000u;
  s.images = {opaque, column, blank};
  s.width = 4;
  s.height = 2;
  return s;
}

TEST(SpriteFont, ProportionalGlyphsSpanTheirOpaqueColumns) {
  CFont font;
  BuildSpriteFont(font, ThreeFrames(), 7, 65, true, 1);
  EXPECT_TRUE(font.font_name.empty());
  EXPECT_EQ(font.sprite, 7);
  EXPECT_EQ(font.first_character, 65);
  EXPECT_EQ(font.last_character, 67);
  EXPECT_EQ(font.glyph_shift['A'], 4);
  EXPECT_EQ(font.glyph_offset['A'], 0);
  EXPECT_EQ(font.glyph_shift['B'], 1);  // one column wide: advances by sep
  EXPECT_EQ(font.glyph_offset['B'], -2);
  EXPECT_EQ(font.glyph_shift['C'], -2);  // blank: from width - 1 to 0
  EXPECT_EQ(font.glyph_offset['C'], -3);
  EXPECT_EQ(LineHeight(font), 2);
}

TEST(SpriteFont, FixedGlyphsAndTheRangeLimits) {
  CFont font;
  BuildSpriteFont(font, ThreeFrames(), 0, 254, false, 2);
  EXPECT_EQ(font.last_character, 255);  // the third frame has no character
  EXPECT_EQ(font.glyph_shift[254], 6);
  EXPECT_EQ(font.glyph_offset[255], 0);
  BuildSpriteFont(font, ThreeFrames(), 0, -9, false, 0);
  EXPECT_EQ(font.first_character, 0);
  EXPECT_EQ(font.last_character, 2);
  BuildSpriteFont(font, CSprite{}, 0, 40, true, 0);
  EXPECT_EQ(font.last_character, 39);  // no frames, no characters
}

}  // namespace
}  // namespace qv
