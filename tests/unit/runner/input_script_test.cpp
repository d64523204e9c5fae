/*
 * Tests the text format for scripted input. ParseInputScript turns lines of "STEP event args",
 * plus an optional seed line, into step-sorted events, and InputScriptWriter turns recorded events
 * back into such lines. Describe flattens each parsed event into one string holding its step, kind
 * and the fields that kind uses, so whole event lists compare with plain equality and print
 * readably on failure. The tests cover every event and key spelling, comments and line ends, mouse
 * position carry-over, ordering, every error message and a write-then-read round trip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/input_script.h"

namespace qv {
namespace {

using K = InputEventKind;

InputScript Parse(const std::string& text) {
  InputScript script;
  std::string error;
  // Parse is only for valid text: on failure the parser's error is reported, but the partly filled
  // script is still returned.
  EXPECT_TRUE(ParseInputScript(text, "in.txt", script, error)) << error;
  return script;
}

// One event in a form that compares whole: kind and every field that kind uses.
std::string Describe(const ScriptedEvent& s) {
  const InputEvent& e = s.event;
  std::string d = std::to_string(s.step) + ":";
  switch (e.kind) {
    case K::kKeyDown: return d + "down " + std::to_string(e.key);
    case K::kKeyUp: return d + "up " + std::to_string(e.key);
    case K::kText: {
      std::string bytes;
      // Text is shown byte by byte as unsigned numbers, so bytes above 127 print as 128 to 255
      // rather than as negative values.
      for (char c : e.text) bytes += " " + std::to_string(static_cast<unsigned char>(c));
      return d + "text" + bytes;
    }
    case K::kMouseMove: return d + "move " + std::to_string(e.x) + "," + std::to_string(e.y);
    case K::kMouseDown: return d + "press " + std::to_string(e.button) + " at " + std::to_string(e.x) + "," + std::to_string(e.y);
    case K::kMouseUp: return d + "release " + std::to_string(e.button) + " at " + std::to_string(e.x) + "," + std::to_string(e.y);
    case K::kMouseWheel: return d + "wheel " + std::to_string(e.wheel);
    case K::kJoystickAxis: return d + "axis " + std::to_string(e.joystick) + "/" + std::to_string(e.axis) + "=" + std::to_string(e.value);
    case K::kJoystickButtonDown: return d + "joy down " + std::to_string(e.joystick) + "/" + std::to_string(e.button);
    case K::kJoystickButtonUp: return d + "joy up " + std::to_string(e.joystick) + "/" + std::to_string(e.button);
    case K::kCloseRequest: return d + "close";
    // Kinds without a case here, such as focus changes, show as "other", which no expected list
    // uses.
    default: return d + "other";
  }
}

std::vector<std::string> Described(const InputScript& script) {
  std::vector<std::string> out;
  for (const ScriptedEvent& e : script.events) out.push_back(Describe(e));
  return out;
}

// Each case is one line and the exact events it must yield. A single letter means its uppercase
// key (a gives 65), and a single digit means its character's key (7 gives 55, 0 gives 48), while
// two or more digits are a raw code (07 gives 7). Joystick axes x, y, r and v map to 0, 1, 3 and
// 5, and values -1, 0, 0.5 and 1 map to 0, 32767, 49150 and 65534. Leading, trailing and tab
// whitespace is ignored, but text after "text " keeps its spaces.
TEST(InputScript, EveryEventAndEveryWayOfNamingAKey) {
  const struct {
    const char* line;
    std::vector<std::string> events;
  } cases[] = {
      {"1 key_down 65", {"1:down 65"}},
      {"1 key_down vk_left", {"1:down 37"}},
      {"1 key_down a", {"1:down 65"}},
      {"1 key_down Z", {"1:down 90"}},
      {"1 key_down 7", {"1:down 55"}},  // one digit is the digit's key
      {"1 key_down 07", {"1:down 7"}},  // a code takes two digits or more
      {"1 key_down 255", {"1:down 255"}},
      {"1 key_down 0", {"1:down 48"}},
      {"1 key_down 00", {"1:down 0"}},
      {"1 key_down vk_f12", {"1:down 123"}},
      {"1 key_up vk_numpad3", {"1:up 99"}},
      // Keys that type no text deliver their characters with each key-down.
      {"2 key_down vk_backspace", {"2:down 8", "2:text 8"}},
      {"2 key_down vk_enter", {"2:down 13", "2:text 13"}},
      {"2 key_down vk_tab", {"2:down 9", "2:text 9"}},
      {"2 key_down vk_escape", {"2:down 27", "2:text 27"}},
      {"2 key_up vk_backspace", {"2:up 8"}},
      {"3 text hello world", {"3:text 104 101 108 108 111 32 119 111 114 108 100"}},
      {"3 text  two spaces kept ", {"3:text 32 116 119 111 32 115 112 97 99 101 115 32 107 101 112 116 32"}},
      {"3 text \xC3\xA9\xE2\x82\xAC", {"3:text 233 128"}},  // into the games' code page
      {"3 text \xE4\xB8\xAD", {}},                           // what it lacks is dropped
      {"4 mouse_move 10 -20", {"4:move 10,-20"}},
      {"4 mouse_down left", {"4:press 1 at 0,0"}},
      {"4 mouse_up middle", {"4:release 3 at 0,0"}},
      {"4 wheel up", {"4:wheel 1"}},
      {"4 wheel down", {"4:wheel -1"}},
      {"5 joy_axis 1 x -1", {"5:axis 1/0=0"}},
      {"5 joy_axis 2 v 1", {"5:axis 2/5=65534"}},
      {"5 joy_axis 1 r 0", {"5:axis 1/3=32767"}},
      {"5 joy_axis 1 y 0.5", {"5:axis 1/1=49150"}},
      {"5 joy_down 1 32", {"5:joy down 1/32"}},
      {"5 joy_up 2 1", {"5:joy up 2/1"}},
      {"6 close", {"6:close"}},
      {"  7\tkey_down\t B  ", {"7:down 66"}},
      {"9000000000 close", {"9000000000:close"}},
  };
  // Each case parses on its own, so mouse buttons here sit at 0,0 and no case sees another case's
  // events.
  for (const auto& c : cases) EXPECT_EQ(Described(Parse(c.line)), c.events) << c.line;
}

TEST(InputScript, CommentsBlankLinesSeedAndLineEnds) {
  // Covers CRLF endings, blank and whitespace-only lines, comments both indented and not, and a
  // negative seed; none of these produce events.
  InputScript s = Parse("# a comment\r\n\r\n   \n  # indented comment\nseed -42\r\n1 key_down A\r\n2 text ab\r\n");
  EXPECT_TRUE(s.has_seed);
  EXPECT_EQ(s.seed, -42);
  EXPECT_EQ(Described(s), (std::vector<std::string>{"1:down 65", "2:text 97 98"}));
  EXPECT_FALSE(Parse("1 close").has_seed);
}

TEST(InputScript, ButtonsHappenWhereTheLastMoveLeftTheMouse) {
  // A button event has no coordinates of its own: the press at step 1 takes 5,6 from the move
  // before it, and the release at step 3 takes 7,8 from the step-2 move.
  InputScript s = Parse("1 mouse_move 5 6\n1 mouse_down right\n2 mouse_move 7 8\n3 mouse_up right");
  EXPECT_EQ(Described(s), (std::vector<std::string>{"1:move 5,6", "1:press 2 at 5,6", "2:move 7,8", "3:release 2 at 7,8"}));
}

TEST(InputScript, EventsComeInStepOrderKeepingTheirLineOrderWithinAStep) {
  // The sort by step is stable: both step-1 lines keep their B-down then B-up order even though
  // they follow a step-3 line.
  InputScript s = Parse("3 key_down A\n1 key_down B\n3 key_up A\n1 key_up B\n2 close");
  EXPECT_EQ(Described(s), (std::vector<std::string>{"1:down 66", "1:up 66", "2:close", "3:down 65", "3:up 65"}));
}

TEST(InputScript, AMalformedLineIsNamedWithWhatIsWrong) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"0 close", "in.txt:1: a line starts with a step number from 1 or 'seed', not '0'"},
      {"-1 close", "in.txt:1: a line starts with a step number from 1 or 'seed', not '-1'"},
      {"x close", "in.txt:1: a line starts with a step number from 1 or 'seed', not 'x'"},
      {"1.5 close", "in.txt:1: a line starts with a step number from 1 or 'seed', not '1.5'"},
      {"99999999999999999999 close", "in.txt:1: a line starts with a step number from 1 or 'seed', not '99999999999999999999'"},
      {"# fine\n\n3", "in.txt:3: the step has no event"},
      {"1 jump", "in.txt:1: unknown event 'jump' (key_down, key_up, text, mouse_move, mouse_down, mouse_up, wheel, "
                 "joy_axis, joy_down, joy_up, close)"},
      {"1 KEY_DOWN A", "in.txt:1: unknown event 'KEY_DOWN'"},
      {"1 key_down", "in.txt:1: expected STEP key_down KEY"},
      {"1 key_up A B", "in.txt:1: expected STEP key_up KEY"},
      {"1 key_down 256", "in.txt:1: KEY is a code 0 to 255, a vk_ name, a letter or a digit, not '256'"},
      {"1 key_down -1", "in.txt:1: KEY is a code 0 to 255, a vk_ name, a letter or a digit, not '-1'"},
      {"1 key_down vk_nothing", "in.txt:1: KEY is a code 0 to 255, a vk_ name, a letter or a digit, not 'vk_nothing'"},
      {"1 key_down c_red", "in.txt:1: KEY is a code 0 to 255, a vk_ name, a letter or a digit, not 'c_red'"},
      {"1 key_down left", "in.txt:1: KEY is a code 0 to 255, a vk_ name, a letter or a digit, not 'left'"},
      {"1 text", "in.txt:1: expected STEP text TEXT"},
      {"1 text ", "in.txt:1: expected STEP text TEXT"},
      {"1 mouse_move 1", "in.txt:1: expected STEP mouse_move X Y"},
      {"1 mouse_move 1 y", "in.txt:1: the mouse position is two whole numbers of window pixels"},
      {"1 mouse_move 1 2.5", "in.txt:1: the mouse position is two whole numbers of window pixels"},
      {"1 mouse_move 1 3000000000", "in.txt:1: the mouse position is two whole numbers of window pixels"},
      {"1 mouse_down", "in.txt:1: expected STEP mouse_down left|right|middle"},
      {"1 mouse_up 1", "in.txt:1: the button is left, right or middle, not '1'"},
      {"1 wheel", "in.txt:1: expected STEP wheel up|down"},
      {"1 wheel left", "in.txt:1: the wheel turns up or down, not 'left'"},
      {"1 joy_axis 1 x", "in.txt:1: expected STEP joy_axis ID AXIS VALUE"},
      {"1 joy_axis 0 x 0", "in.txt:1: the joystick is a number from 1 to 16, not '0'"},
      {"1 joy_axis 1 w 0", "in.txt:1: the axis is x, y, z, r, u or v, not 'w'"},
      {"1 joy_axis 1 x 1.01", "in.txt:1: the axis value is a number from -1 to 1, not '1.01'"},
      {"1 joy_axis 1 x nan", "in.txt:1: the axis value is a number from -1 to 1, not 'nan'"},
      {"1 joy_axis 1 x 0,5", "in.txt:1: the axis value is a number from -1 to 1, not '0,5'"},
      {"1 joy_down 1", "in.txt:1: expected STEP joy_down ID BUTTON"},
      {"1 joy_up 17 1", "in.txt:1: the joystick is a number from 1 to 16, not '17'"},
      {"1 joy_down 1 33", "in.txt:1: the joystick button is a number from 1 to 32, not '33'"},
      {"1 joy_down 1 0", "in.txt:1: the joystick button is a number from 1 to 32, not '0'"},
      {"1 close now", "in.txt:1: expected STEP close"},
      {"seed", "in.txt:1: seed needs one whole number"},
      {"seed 1 2", "in.txt:1: seed needs one whole number"},
      {"seed x", "in.txt:1: seed needs one whole number"},
      {"seed 1\n1 close\nseed 2", "in.txt:3: a second seed line"},
      {"1 close\r\n2 close # no comment after an event", "in.txt:2: expected STEP close"},
  };
  for (const auto& c : cases) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.text, "in.txt", script, error)) << c.text;
    // Only the expected prefix is compared, so a message that goes on past it still passes; the
    // "KEY_DOWN" case shows that event names are case-sensitive.
    EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.text;
  }
}

// What a recording writes reads back as the events it saw, in the steps they came.
TEST(InputScript, WrittenLinesReadBackAsTheSameEvents) {
  // Recorded events covering each kind the writer can express: named keys (8, 13), letter and
  // digit keys, codes with no name (3, 200), a wheel turn of -3 and a mouse release away from the
  // last move.
  const std::vector<ScriptedEvent> events = {
      {1, InputEvent::Key(K::kKeyDown, 65)},   {1, InputEvent::Key(K::kKeyDown, 8)},
      {1, InputEvent::Key(K::kKeyUp, 13)},     {1, InputEvent::Key(K::kKeyDown, 55)},
      {1, InputEvent::Key(K::kKeyDown, 3)},    {1, InputEvent::Key(K::kKeyDown, 200)},
      {2, InputEvent::Text("a\xE9 b")},        {2, InputEvent::Mouse(K::kMouseMove, 3, 4)},
      {2, InputEvent::Mouse(K::kMouseDown, 3, 4, 1)},  {3, InputEvent::Mouse(K::kMouseUp, 9, -2, 3)},
      {3, InputEvent::Wheel(-3)},              {4, InputEvent::JoystickAxis(2, 4, 0)},
      {4, InputEvent::JoystickAxis(1, 0, 12345)}, {4, InputEvent::JoystickButton(K::kJoystickButtonDown, 1, 32)},
      {5, InputEvent::JoystickButton(K::kJoystickButtonUp, 2, 1)}, {5, InputEvent::Of(K::kCloseRequest)},
  };
  // One writer serves every event because it keeps the mouse position between calls; that is how
  // it knows the release at 9,-2 needs a move line first while the press at 3,4 does not.
  InputScriptWriter writer;
  // The seed line goes first; SeedLine returns it without a newline, as Lines does for each of its
  // lines.
  std::string text = InputScriptWriter::SeedLine(123) + "\n";
  for (const ScriptedEvent& e : events)
    for (const std::string& line : writer.Lines(e.step, e.event)) text += line + "\n";
  // Reading back keeps only what the text holds: the wheel keeps just its direction, so -3 comes
  // back as -1, and backspace's key-down gains its text 8 on reading.
  InputScript back = Parse(text);
  EXPECT_TRUE(back.has_seed);
  EXPECT_EQ(back.seed, 123);
  // A button away from the last move gets a move of its own; backspace's character comes with its key.
  EXPECT_EQ(Described(back),
            (std::vector<std::string>{"1:down 65", "1:down 8", "1:text 8", "1:up 13", "1:down 55", "1:down 3",
                                      "1:down 200", "2:text 97 233 32 98", "2:move 3,4", "2:press 1 at 3,4",
                                      "3:move 9,-2", "3:release 3 at 9,-2", "3:wheel -1", "4:axis 2/4=0",
                                      "4:axis 1/0=12345", "4:joy down 1/32", "5:joy up 2/1", "5:close"}));
}

TEST(InputScript, WhatTheTextCannotSayIsNotWritten) {
  InputScriptWriter writer;
  const InputEvent unsaid[] = {
      InputEvent::Of(K::kFocusLost), InputEvent::Of(K::kFocusGained), InputEvent::Of(K::kQuit),
      InputEvent::Text("\b\t\r\x1B"),  // the key-downs of a replay type them again
      InputEvent::JoystickAxis(1, kJoystickPovAxis, 9000),
  };
  // Focus changes, quit requests, control-character text and the pov axis produce no lines; on
  // replay, the key-downs of backspace, tab, enter and escape produce those control characters
  // again.
  for (const InputEvent& e : unsaid) EXPECT_TRUE(writer.Lines(1, e).empty());
  // Key codes that have a vk_ name are written by name, so 37 becomes vk_left and 13 becomes
  // vk_enter.
  EXPECT_EQ(writer.Lines(7, InputEvent::Key(K::kKeyDown, 37)), std::vector<std::string>{"7 key_down vk_left"});
  EXPECT_EQ(writer.Lines(7, InputEvent::Key(K::kKeyDown, 13)), std::vector<std::string>{"7 key_down vk_enter"});
}

}  // namespace
}  // namespace qv
