/*
 * Tests the rich text reader, the layout and drawing of what it reads, and the game information
 * form built on them. ReadRichText turns rich text or plain text into paragraphs of formatted
 * runs, and RichPlainText flattens those back into text. LayOutRichText breaks the runs into
 * placed pieces, using fonts measured by a kit frame. DrawRichLayout sends the pieces that fall
 * inside a rectangle to the frame as labels, shifted by a scroll amount. InformationForm places
 * its window from GameInformation settings, scrolls on keys and describes itself.
 */
#include <gtest/gtest.h>

#include <random>

#include "dialogs/information_form.h"
#include "dialogs/rich_text.h"
#include "dialogs/rich_text_layout.h"
#include "fake_kit_frame.h"

namespace qv {
namespace {

struct ReadCase {
  const char* name;
  std::string bytes;
  std::string plain;
};

TEST(RichTextReader, TextOfDocuments) {
  // Every paragraph ends with "\n", whether it comes from plain text with any line ending or from
  // rich text with an unended last paragraph. In the escapes case, \' takes two hex digits, \~
  // gives 0xa0, \_ gives '-' and \- gives nothing.
  const ReadCase cases[] = {
      {"plain text", "a\r\nb\nc\rd", "a\nb\nc\nd\n"},
      {"plain empty lines", "a\n\nb\n", "a\n\nb\n"},
      {"paragraphs", "{\\rtf1 one\\par two\\par}", "one\ntwo\n"},
      {"last paragraph unended", "{\\rtf1 one\\par two}", "one\ntwo\n"},
      {"source line breaks are no text", "{\\rtf1 on\r\ne\\par}", "one\n"},
      {"escapes", "{\\rtf1 caf\\'e9 \\{x\\} a\\\\b\\tab c\\line d\\~e\\_f\\-g\\par}", "caf\xe9 {x} a\\b\tc\nd\xa0" "e-fg\n"},
      {"bad hex escape", "{\\rtf1 a\\'zz\\'4\\par}", "azz4\n"},
      {"named characters", "{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\par}",
       "\x97\x96\x95\x91\x92\x93\x94\n"},
      {"unicode with its substitute skipped", "{\\rtf1\\uc1\\u8364?\\u-4064?\\u233\\'e9x\\par}", "\x80?\xe9x\n"},
      {"two substitutes", "{\\rtf1\\uc2\\u8364??x\\par}", "\x80x\n"},
      {"font and colour tables are no text",
       "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red1\\green2\\blue3;}x\\par}", "x\n"},
      {"unknown words and ignorable groups skipped",
       "{\\rtf1{\\*\\generator Foo;}{\\info{\\title T}}\\viewkind4\\unknownword12 Hi{\\*\\custom stuff}\\par}", "Hi\n"},
      {"pictures and headers skipped", "{\\rtf1{\\pict 0102}{\\header H}body\\par}", "body\n"},
      {"backslash and line break ends a paragraph", "{\\rtf1 a\\\nb}", "a\nb\n"},
      {"text after the document ignored", "{\\rtf1 a}trailing", "a\n"},
      {"unclosed document", "{\\rtf1 abc", "abc\n"},
      {"stray closing braces", "{\\rtf1 a}}}}", "a\n"},
      {"control word at the end", "{\\rtf1 a\\", "a\n"},
      {"huge parameter", "{\\rtf1\\fs99999999999999999999 a\\u99999999999999 ?b}", "a?b\n"},
      {"deep nesting", "{\\rtf1" + std::string(5000, '{') + "x" + std::string(5000, '}') + "y}", "xy\n"},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(RichPlainText(ReadRichText(c.bytes)), c.plain) << c.name;
}

// A RichFormat lists family, half-points, bold, italic, underline and colour, in that order. The
// second paragraph sets no size, so it keeps the title's 40 half-points.
TEST(RichTextReader, FormatsOfRuns) {
  const std::string document =
      "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}\\f2 Courier New;}"
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
      "\\pard\\qc\\f0\\fs40\\b Title\\b0\\par"
      "\\pard\\qr\\cf1 red \\i it\\i0  {\\ul under\\cf2 blue}\\ulnone\\f2 mono\\plain  plain\\par"
      "\\qj\\fs30\\par}";
  RichFormat base;
  base.colour = 0x123456;
  const RichDocument read = ReadRichText(document, base);
  ASSERT_EQ(read.paragraphs.size(), 3u);
  const RichParagraph& title = read.paragraphs[0];
  EXPECT_EQ(title.align, RichAlign::kCentre);
  ASSERT_EQ(title.runs.size(), 1u);
  EXPECT_EQ(title.runs[0].text, "Title");
  EXPECT_EQ(title.runs[0].format, (RichFormat{"Times New Roman", 40, true, false, false, 0x123456}));

  const RichParagraph& body = read.paragraphs[1];
  EXPECT_EQ(body.align, RichAlign::kRight);
  ASSERT_EQ(body.runs.size(), 7u);
  // Colour entry 1 is red 255, and it is stored as 0x0000FF, with red in the low byte; entry 2,
  // blue, is stored as 0xFF0000.
  const RichFormat red{"Times New Roman", 40, false, false, false, 0x0000FF};
  EXPECT_EQ(body.runs[0].format, red);
  EXPECT_TRUE(body.runs[1].format.italic);
  EXPECT_EQ(body.runs[2].text, " ");
  EXPECT_TRUE(body.runs[3].format.underline);
  EXPECT_EQ(body.runs[4].text, "blue");
  EXPECT_EQ(body.runs[4].format.colour, 0xFF0000u);
  // Closing the group restores the red colour and drops the underline. The \f2 that follows
  // applies even though that font entry has no braces of its own.
  EXPECT_EQ(body.runs[5].format, (RichFormat{"Courier New", 40, false, false, false, 0x0000FF})) << "group ended";
  EXPECT_EQ(body.runs[6].text, " plain");
  // \plain returns to the \deff1 family, Arial, and to the base format's 24 half-points and
  // colour.
  EXPECT_EQ(body.runs[6].format, (RichFormat{"Arial", 24, false, false, false, 0x123456})) << "default font";

  EXPECT_EQ(read.paragraphs[2].align, RichAlign::kJustify);
  EXPECT_TRUE(read.paragraphs[2].runs.empty());
  // A paragraph with no runs still records the format at its end, here 30 half-points.
  EXPECT_EQ(read.paragraphs[2].end_format.half_points, 30);
}

// Each of 3000 texts gets up to eight random edits, drawn mostly from rich text syntax characters;
// only reading without fault is checked.
TEST(RichTextReader, AnyBytesReadWithoutFault) {
  const std::string seeds[] = {
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red9;}\\pard\\qc\\f0\\fs20\\b\\i\\ul\\cf1 x\\'41\\u65?\\par}",
      "{\\rtf1{\\*\\x{\\y}}a\\line\\tab b}",
  };
  std::mt19937 random(11);
  for (int i = 0; i < 3000; ++i) {
    std::string text = seeds[random() % 2];
    const int edits = 1 + int(random() % 8);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const size_t at = random() % text.size();
      const char pool[] = "{}\\';0123456789-abcfrtu* \r\n";
      const char c = random() % 3 ? pool[random() % (sizeof pool - 1)] : char(random());
      if (random() % 2) text[at] = c;
      else text.insert(at, 1, c);
    }
    RichPlainText(ReadRichText(text));
  }
}

// Characters are half their font's height wide in the fake frame: 8 pixels at 12 points.
struct LayoutTest : ::testing::Test {
  test::FakeKitFrame frame;
  // The layout and the drawing use the same frame, so the labels returned come from the drawing.
  std::vector<test::FakeKitFrame::Drawn> Draw(const std::string& text, float width) {
    const RichLayout layout = LayOutRichText(ReadRichText(text), width, frame);
    frame.NextFrame();
    DrawRichLayout(frame, layout, {0, 0, 10000, 10000}, 0);
    return frame.labels;
  }
};

struct Placed {
  std::string text;
  float x, y;
};

void ExpectPlaced(const std::vector<test::FakeKitFrame::Drawn>& drawn, const std::vector<Placed>& want,
                  const char* name) {
  ASSERT_EQ(drawn.size(), want.size()) << name;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(drawn[i].text, want[i].text) << name;
    EXPECT_EQ(drawn[i].rect.x, want[i].x) << name << " " << want[i].text;
    EXPECT_EQ(drawn[i].rect.y, want[i].y) << name << " " << want[i].text;
  }
}

TEST_F(LayoutTest, LinesOfDocuments) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::vector<Placed> placed;
  };
  // Lines are 16 pixels apart at the default size. "aaa bbb" is 7 characters, 56 pixels, which
  // fills the line exactly. A centred "ab" is 16 pixels wide, so it starts at (100 - 16) / 2 = 42,
  // and a right-aligned one at 84. At 24 points "b" is 32 pixels tall, so the 16-pixel "a" beside
  // it moves down by 16 to share the bottom.
  const Case cases[] = {
      {"words wrap, a word exactly filling the line stays", "aaa bbb ccc", 56, {{"aaa bbb", 0, 0}, {"ccc", 0, 16}}},
      {"no width, no wrapping", "aaa bbb ccc", 0, {{"aaa bbb ccc", 0, 0}}},
      {"a word longer than the line keeps its own line", "a bbbbbbbbbb c", 40,
       {{"a", 0, 0}, {"bbbbbbbbbb", 0, 16}, {"c", 0, 32}}},
      {"spaces at a wrap vanish", "aa    bb", 24, {{"aa", 0, 0}, {"bb", 0, 16}}},
      {"centred", "{\\rtf1\\qc ab\\par}", 100, {{"ab", 42, 0}}},
      {"right", "{\\rtf1\\qr ab\\par}", 100, {{"ab", 84, 0}}},
      {"justified stays left", "{\\rtf1\\qj ab\\par}", 100, {{"ab", 0, 0}}},
      {"tabs stop every 48 pixels", "a\tb\tc", 0, {{"a", 0, 0}, {"b", 48, 0}, {"c", 96, 0}}},
      {"line break", "{\\rtf1 ab\\line cd\\par}", 0, {{"ab", 0, 0}, {"cd", 0, 16}}},
      {"empty paragraph keeps its height", "a\n\nb", 0, {{"a", 0, 0}, {"b", 0, 32}}},
      {"sizes on one line share the bottom", "{\\rtf1 a\\fs48 b\\par c}", 0, {{"a", 0, 16}, {"b", 8, 0}, {"c", 0, 32}}},
      {"a format change splits the piece", "{\\rtf1 ab{\\b cd}ef\\par}", 0, {{"ab", 0, 0}, {"cd", 16, 0}, {"ef", 32, 0}}},
      {"Windows-1252 shown as UTF-8", "caf\xe9", 0, {{"caf\xc3\xa9", 0, 0}}},
  };
  for (const Case& c : cases) ExpectPlaced(Draw(c.text, c.width), c.placed, c.name);
}

TEST_F(LayoutTest, OnlyVisiblePiecesAreDrawnAndScrolled) {
  const RichLayout layout = LayOutRichText(ReadRichText("a\nb\nc\nd"), 0, frame);
  // Four 16-pixel lines make 64. A scroll of 16 hides "a", which puts "b" at the rectangle's top,
  // y 4. "c" at y 20 is drawn even though only part of it falls in the 20-pixel height.
  EXPECT_EQ(layout.height, 64);
  DrawRichLayout(frame, layout, {4, 4, 100, 20}, 16);
  ExpectPlaced(frame.labels, {{"b", 4, 4}, {"c", 4, 20}}, "scrolled");
}

TEST_F(LayoutTest, EachFontLoadedOnce) {
  const RichLayout layout = LayOutRichText(ReadRichText("{\\rtf1 a{\\b b}c{\\b d}{\\fs30 e}\\par}"), 0, frame);
  // Bold is reused for "d", so plain, bold and 15-point text need three fonts, each loaded once.
  // Fifteen points measure 20 pixels, in the same 12-to-16 ratio as the default.
  EXPECT_EQ(layout.fonts.size(), 3u);
  EXPECT_EQ(frame.fonts.size(), 3u);
  EXPECT_FLOAT_EQ(layout.fonts[2].pixels, 20);
}

struct InformationFormTest : ::testing::Test {
  GameInformation info;
  test::FakeKitFrame frame;
};

TEST_F(InformationFormTest, PlacedOnTheScreenAsTheSettingsSay) {
  InformationForm centred(info, std::nullopt);
  KitWindowSpec spec = centred.Arrange(frame);
  // The default 600x400 window is centred on 1024x768: (1024 - 600) / 2 = 212 and (768 - 400) / 2
  // = 184.
  EXPECT_EQ(spec.x, 212);
  EXPECT_EQ(spec.y, 184);
  EXPECT_EQ(spec.caption, "Game Information");
  info.width = 2000;
  info.left = 30;
  info.show_border = false;
  InformationForm wide(info, std::nullopt);
  spec = wide.Arrange(frame);
  // A width of 2000 is limited to the 1024-pixel screen. A given rectangle sets the position and
  // size and removes the border.
  EXPECT_EQ(spec.width, 1024);
  EXPECT_EQ(spec.x, 30);
  EXPECT_FALSE(spec.border);
  InformationForm over(info, KitRect{10, 20, 320, 240});
  spec = over.Arrange(frame);
  EXPECT_EQ(spec.x, 10);
  EXPECT_EQ(spec.width, 320);
  EXPECT_EQ(spec.height, 240);
  EXPECT_FALSE(spec.border);
}

TEST_F(InformationFormTest, ScrollsWithinTheTextAndEscapeCloses) {
  info.height = 100;
  for (int i = 0; i < 20; ++i) info.text += "line\n";
  InformationForm form(info, std::nullopt);
  form.Arrange(frame);
  // The first key leaves the scroll at 0, so it cannot go above the top. The second reaches the
  // limit, twenty 16-pixel lines less 92, and the third cannot pass it. The last two leave one
  // line of scroll.
  form.Key({38});
  EXPECT_EQ(form.Scroll(), 0);
  form.Key({35});
  EXPECT_EQ(form.Scroll(), 20 * 16 - 92);
  form.Key({34});
  EXPECT_EQ(form.Scroll(), 20 * 16 - 92);
  form.Key({36});
  form.Key({40});
  EXPECT_EQ(form.Scroll(), 16);
  EXPECT_FALSE(form.Done());
  frame.keys = {{27}};
  form.Frame(frame);
  EXPECT_TRUE(form.Done());
}

TEST_F(InformationFormTest, DescribesWhereAndWhat) {
  info.text = "{\\rtf1 Hello\\par world}";
  EXPECT_EQ(InformationForm(info, std::nullopt).Describe(),
            "game_information \"Game Information\" 600x400 modal \"Hello\\nworld\\n\"");
  info.freeze_game = false;
  EXPECT_EQ(InformationForm(info, std::nullopt).Describe().substr(0, 50),
            "game_information \"Game Information\" 600x400 window");
  EXPECT_EQ(InformationForm(info, KitRect{}).Describe().substr(0, 51),
            "game_information \"Game Information\" 600x400 in game");
}

}  // namespace
}  // namespace qv
