/*
 * Tests MessageForm, the box used for messages, questions and text input, driven through a
 * FakeKitFrame. Arrange lays out the window and returns its KitWindowSpec. Each Frame call then
 * handles that frame's keys and clicks and may set Done and Result. Up to three captions are
 * given, and an empty caption hides its button. Result is the 1-based number of the button chosen,
 * or 0 for cancel. Answer supplies a scripted reply in place of keys, and Describe gives a
 * one-line note of the box. Input text is held in Windows-1252 and exchanged with the frame as
 * UTF-8.
 */
#include <gtest/gtest.h>

#include "dialogs/message_form.h"
#include "fake_kit_frame.h"

namespace qv {
namespace {

using Captions = std::array<std::string, 3>;

// One case of key handling: the three captions, whether it is an input box, the keys of a single
// frame, and the Done and Result expected after it.
struct KeyCase {
  const char* name;
  Captions captions;
  bool input;
  std::vector<KitKey> keys;
  bool done;
  int result;
};

// Keys as the window previews them, before any widget sees them.
TEST(MessageFormTest, KeysChooseButtonsAsTheRulesSay) {
  const KitKey escape{27}, enter{13}, space{32};
  // A KitKey is written as key code, alt flag, typed character. A '&' marks the next letter as a
  // shortcut, typed in either case or pressed as its key code with alt. Enter and space choose the
  // first visible button, so {"", "OK", ""} gives 2. An input box takes no shortcuts and keeps
  // space as text. With no visible button, only escape closes.
  const KeyCase cases[] = {
      {"escape cancels", {"Yes", "", "No"}, false, {escape}, true, 0},
      {"enter takes the first visible", {"", "OK", ""}, false, {enter}, true, 2},
      {"space takes the first visible", {"Yes", "", "No"}, false, {space}, true, 1},
      {"space types into an input line", {"", "OK", ""}, true, {space}, false, 0},
      {"enter closes an input box", {"", "OK", ""}, true, {enter}, true, 2},
      {"a typed shortcut, either case", {"&Red", "", "&Blue"}, false, {{0, false, 'b'}}, true, 3},
      {"upper case shortcut", {"&Red", "", "&Blue"}, false, {{0, false, 'R'}}, true, 1},
      {"a letter without shortcut", {"&Red", "", "&Blue"}, false, {{0, false, 'x'}}, false, 0},
      {"alt with the key", {"&Red", "&Green", "&Blue"}, false, {{'G', true}}, true, 2},
      {"the key alone is no shortcut", {"&Red", "&Green", "&Blue"}, false, {{'G', false}}, false, 0},
      {"no shortcuts in an input box", {"", "&OK", ""}, true, {{0, false, 'o'}, {'O', true}}, false, 0},
      {"&& is no shortcut", {"R&&D", "", ""}, false, {{0, false, 'd'}}, false, 0},
      {"no button: enter does nothing", {"", "", ""}, false, {enter, space, {0, false, 'a'}}, false, 0},
      {"no button: escape closes", {"", "", ""}, false, {enter, escape}, true, 0},
      {"the first key decides", {"Yes", "", "No"}, false, {escape, enter}, true, 0},
  };
  MessageLook look;
  for (const KeyCase& c : cases) {
    // Input boxes come from the Input factory with the default text "def"; other boxes use the
    // constructor with the case's captions.
    MessageForm form = c.input ? MessageForm::Input(look, "get_string", "t", "text", "def")
                               : MessageForm(look, "show_message_ext", "t", "text", c.captions);
    test::FakeKitFrame frame;
    form.Arrange(frame);
    frame.keys = c.keys;
    form.Frame(frame);
    EXPECT_EQ(form.Done(), c.done) << c.name;
    EXPECT_EQ(form.Result(), c.result) << c.name;
  }
}

TEST(MessageFormTest, OnlyVisibleButtonsAreDrawnAndClicked) {
  MessageLook look;
  MessageForm form(look, "show_question", "t", "Sure?", {"Yes", "", "No"});
  test::FakeKitFrame frame;
  form.Arrange(frame);
  frame.clicks = {2};  // hidden: takes no click
  form.Frame(frame);
  // Only the two visible buttons reach the frame, and they keep their caption positions 1 and 3 as
  // ids.
  ASSERT_EQ(frame.buttons.size(), 2u);
  EXPECT_EQ(frame.buttons[0].id, 1);
  EXPECT_EQ(frame.buttons[1].id, 3);
  EXPECT_FALSE(form.Done());
  frame.NextFrame();
  frame.clicks = {3};
  form.Frame(frame);
  EXPECT_TRUE(form.Done());
  EXPECT_EQ(form.Result(), 3);
}

// The window holds the text, then the input line, then a centred row of buttons.
TEST(MessageFormTest, LayoutStacksTextInputAndButtons) {
  MessageLook look;
  MessageForm form = MessageForm::Input(look, "get_string", "t", "Your name?", "");
  test::FakeKitFrame frame;
  // The expected -1 for x and y and the missing border match a default look that sets no position
  // and shows no caption.
  KitWindowSpec spec = form.Arrange(frame);
  const MessageForm::Layout& l = form.Placed();
  EXPECT_EQ(spec.x, -1);
  EXPECT_EQ(spec.y, -1);
  EXPECT_FALSE(spec.border);
  EXPECT_LT(l.text.y + l.text.height, l.input.y);
  const KitRect& ok = l.buttons[1];
  EXPECT_LT(l.input.y + l.input.height, ok.y);
  EXPECT_LE(ok.y + ok.height, l.client.height);
  // The only visible button's centre lies on the client's centre, so a single button sits in the
  // middle.
  EXPECT_FLOAT_EQ(ok.x + ok.width / 2, l.client.width / 2);
  EXPECT_FLOAT_EQ(l.buttons[0].width, 0);  // hidden
}

TEST(MessageFormTest, LongTextWrapsAndTheSettingsPlaceTheWindow) {
  MessageLook look;
  MessageForm automatic(look, "show_message", "t", std::string(300, 'x'), {"", "OK", ""});
  test::FakeKitFrame frame;
  automatic.Arrange(frame);
  // 300 characters of 8 pixels wrap at 400 pixels: six lines of 16.
  EXPECT_FLOAT_EQ(automatic.Placed().client.width, 400 + 2 * 16);
  EXPECT_FLOAT_EQ(automatic.Placed().text.height, 6 * 16);

  // Position, size, caption and alpha set in the look pass straight into the spec. Alpha 128 out
  // of 255 becomes an opacity of 128 / 255.
  look.x = 10, look.y = 20, look.width = 300, look.height = 150, look.alpha = 128;
  look.show_caption = true, look.caption = "Hello";
  MessageForm placed(look, "show_message", "t", "short", {"", "OK", ""});
  KitWindowSpec spec = placed.Arrange(frame);
  EXPECT_EQ(spec.x, 10);
  EXPECT_EQ(spec.y, 20);
  EXPECT_EQ(spec.width, 300);
  EXPECT_EQ(spec.height, 150);
  EXPECT_TRUE(spec.border);
  EXPECT_EQ(spec.caption, "Hello");
  EXPECT_NEAR(spec.alpha, 128 / 255.0, 1e-6);
}

TEST(MessageFormTest, ButtonPicturesComeFromTheSpriteImages) {
  MessageLook look;
  // Each of the two images is 60 pixels wide, and the visible button takes that width. The first
  // image is the normal picture, and the second serves as both the hover and the pressed picture.
  look.button_images = {TBitmap32(60, 20), TBitmap32(60, 20)};
  MessageForm form(look, "show_message", "t", "text", {"", "OK", ""});
  test::FakeKitFrame frame;
  form.Arrange(frame);
  form.Frame(frame);
  EXPECT_FLOAT_EQ(form.Placed().buttons[1].width, 60);
  ASSERT_EQ(frame.button_looks.size(), 1u);
  EXPECT_EQ(frame.button_looks[0].normal, &look.button_images[0]);
  EXPECT_EQ(frame.button_looks[0].over, &look.button_images[1]);
  EXPECT_EQ(frame.button_looks[0].pressed, &look.button_images[1]);  // a third is missing
}

// Typed text is UTF-8; the game gets Windows-1252, characters it lacks dropped.
TEST(MessageFormTest, TypedTextBecomesTheGamesCodePage) {
  MessageLook look;
  MessageForm form = MessageForm::Input(look, "get_string", "t", "Name?", "caf\xe9");
  test::FakeKitFrame frame;
  form.Arrange(frame);
  form.Frame(frame);
  ASSERT_EQ(frame.inputs.size(), 1u);
  // The default "caf" followed by byte 0xe9 reaches the frame as UTF-8, where that character is
  // the bytes C3 A9.
  EXPECT_EQ(frame.inputs[0].text, "caf\xc3\xa9");
  form.SetInputUtf8("\xe2\x82\xac 5 \xe2\x9c\x93 \xc3\xbc");  // euro, check mark, u umlaut
  // The euro sign becomes byte 0x80 and ü becomes 0xfc. The check mark has no Windows-1252 byte,
  // so it is dropped and two spaces are left around it.
  EXPECT_EQ(form.InputText(), "\x80 5  \xfc");
}

// One scripted answer: the captions, whether it is an input box, the answer if any, and the
// expected Result, input text and AnswerTaken note.
struct AnswerCase {
  Captions captions;
  bool input;
  std::optional<std::string> answer;
  int result;
  std::string text;
  std::string taken;
};

TEST(MessageFormTest, AnswersFromTheListAndTheirDefaults) {
  // Only the number of a visible button is accepted. A hidden number, other text, "cancel" or no
  // answer gives 0 and the note "cancel". An input box takes any other answer as UTF-8 text and
  // stores it in Windows-1252. "cancel" or no answer keeps the default "def", and the note quotes
  // whichever text is kept.
  const AnswerCase cases[] = {
      {{"Yes", "", "No"}, false, "1", 1, "", "1"},
      {{"Yes", "", "No"}, false, "3", 3, "", "3"},
      {{"Yes", "", "No"}, false, "2", 0, "", "cancel"},  // a hidden button
      {{"Yes", "", "No"}, false, "yes", 0, "", "cancel"},
      {{"Yes", "", "No"}, false, "cancel", 0, "", "cancel"},
      {{"Yes", "", "No"}, false, std::nullopt, 0, "", "cancel"},
      {{"", "", ""}, false, "1", 0, "", "cancel"},
      {{}, true, "typed \xc3\xa9", 2, "typed \xe9", "\"typed \xc3\xa9\""},
      {{}, true, "cancel", 0, "def", "\"def\""},
      {{}, true, std::nullopt, 0, "def", "\"def\""},
  };
  MessageLook look;
  for (const AnswerCase& c : cases) {
    MessageForm form = c.input ? MessageForm::Input(look, "get_string", "t", "text", "def")
                               : MessageForm(look, "show_message_ext", "t", "text", c.captions);
    form.Answer(c.answer);
    const std::string name = c.answer.value_or("(none)");
    EXPECT_TRUE(form.Done()) << name;
    EXPECT_EQ(form.Result(), c.result) << name;
    if (c.input) EXPECT_EQ(form.InputText(), c.text) << name;
    EXPECT_EQ(form.AnswerTaken(), c.taken) << name;
  }
}

TEST(MessageFormTest, TheNoteShowsKindTextAndButtons) {
  MessageLook look;
  MessageForm form(look, "show_message_ext", "t", "two\rlines \xe9", {"&Red", "", "Blue"});
  // The note shows the kind, the text with \r written as \n and converted to UTF-8, and all three
  // captions joined by '|', with empty ones kept.
  EXPECT_EQ(form.Describe(), "show_message_ext \"two\\nlines \xc3\xa9\" [&Red||Blue]");
  MessageForm input = MessageForm::Input(look, "get_integer", "t", "How many?", "3");
  EXPECT_EQ(input.Describe(), "get_integer \"How many?\" \"3\"");
}

}  // namespace
}  // namespace qv
