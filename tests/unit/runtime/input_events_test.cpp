/*
 * Tests ApplyInputEvent folding key, text, mouse and wheel events into an InputState, with EndStep
 * between steps. The fixture then checks the window path on a live game: events are posted to a
 * headless platform and ProcessWindowMessages drains them into the game. Close, quit and focus
 * events are tested against the settings that change them, with Step showing the effect one or two
 * steps later.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "runner/builtins.h"
#include "runtime/game.h"
#include "runtime/input_events.h"
#include "runtime/instance_ops.h"
#include "runtime/main_loop.h"
#include "runtime/prepare.h"
#include "runtime/room_changes.h"

namespace qv {
namespace {

using K = InputEventKind;

// Applies the events in order to a copy of in and returns that copy; the default is a fresh state.
InputState Apply(const std::vector<InputEvent>& events, InputState in = {}) {
  for (const InputEvent& e : events) ApplyInputEvent(in, e);
  return in;
}

InputEvent Down(int32_t key) { return InputEvent::Key(K::kKeyDown, key); }
InputEvent Up(int32_t key) { return InputEvent::Key(K::kKeyUp, key); }

struct KeyCase {
  const char* what;
  std::vector<InputEvent> events;
  bool held, pressed, released;  // of key 65
  int32_t keyboard_key, keyboard_lastkey;
};

TEST(InputEvents, KeyEdgesAndTheCurrentKey) {
  // Press and release both show when a key goes down and up within one step; keyboard_lastkey
  // stays 65 when keyboard_key returns to 0. keyboard_key follows the newest key down, so
  // releasing 65 after 66 leaves it at 66. Codes outside 0 to 255 are ignored.
  const KeyCase cases[] = {
      {"down", {Down(65)}, true, true, false, 65, 65},
      {"down and up between two steps", {Down(65), Up(65)}, false, true, true, 0, 65},
      {"auto-repeat", {Down(65), Down(65)}, true, true, false, 65, 65},
      {"another key went down since", {Down(65), Down(66), Up(65)}, false, true, true, 66, 66},
      {"a key up alone", {Up(65)}, false, false, true, 0, 0},
      {"codes outside the table", {Down(256), Down(-1), Up(300)}, false, false, false, 0, 0},
  };
  for (const KeyCase& c : cases) {
    InputState in = Apply(c.events);
    EXPECT_EQ(in.key_held[65], c.held) << c.what;
    EXPECT_EQ(in.key_pressed[65], c.pressed) << c.what;
    EXPECT_EQ(in.key_released[65], c.released) << c.what;
    EXPECT_EQ(in.keyboard_key, c.keyboard_key) << c.what;
    EXPECT_EQ(in.keyboard_lastkey, c.keyboard_lastkey) << c.what;
  }
}

TEST(InputEvents, AHeldKeyIsPressedOnlyInItsFirstStep) {
  InputState in = Apply({Down(65)});
  // EndStep clears the pressed edge, so the repeated Downs keep the key held without pressing it
  // again.
  in.EndStep();
  in = Apply({Down(65), Down(65)}, in);  // the system repeats the held key
  EXPECT_TRUE(in.key_held[65]);
  EXPECT_FALSE(in.key_pressed[65]);
  EXPECT_EQ(in.keyboard_lastkey, 65);
}

TEST(InputEvents, TheKeyMapTranslatesBothEdges) {
  InputState in;
  // Both edges of 65 go to 66, and 65 itself never shows as held.
  in.key_map[65] = 66;
  in = Apply({Down(65)}, in);
  EXPECT_TRUE(in.key_held[66]);
  EXPECT_FALSE(in.key_held[65]);
  EXPECT_EQ(in.keyboard_lastkey, 66);
  in = Apply({Up(65)}, in);
  EXPECT_FALSE(in.key_held[66]);
  EXPECT_TRUE(in.key_released[66]);
  EXPECT_EQ(in.keyboard_key, 0);
}

TEST(InputEvents, TypedText) {
  const struct {
    // Backspace removes the last character, and on an empty string it leaves it empty. Control
    // characters, NUL among them, change only keyboard_lastchar.
    std::string typed, string, lastchar;
  } cases[] = {
      {"abc", "abc", "c"},
      {"ab\b", "a", "\b"},
      {"\b\b", "", "\b"},
      {"a\r\x1B", "a", "\x1B"},         // control characters are only the last character
      {"\xE9\xFF", "\xE9\xFF", "\xFF"},  // the upper half of the code page is text
      {std::string("x\0", 2), "x", std::string(1, '\0')},
  };
  for (const auto& c : cases) {
    InputState in = Apply({InputEvent::Text(c.typed)});
    EXPECT_EQ(in.keyboard_string, c.string) << c.typed;
    EXPECT_EQ(in.keyboard_lastchar, c.lastchar) << c.typed;
  }
}

TEST(InputEvents, TypedTextKeepsItsNewestCharacters) {
  InputState in;
  // 1100 characters, one per event, cycling a to z.
  for (int i = 0; i < 1100; ++i) ApplyInputEvent(in, InputEvent::Text(std::string(1, char('a' + i % 26))));
  // Never longer than 1024, even just after a character was added.
  ASSERT_EQ(in.keyboard_string.size(), 1024u);
  EXPECT_EQ(in.keyboard_string.back(), char('a' + 1099 % 26));
  // 76 characters are dropped, so the first kept is 'a' + 76 % 26, which is 'y', and the last is
  // 'a' + 1099 % 26, which is 'h'.
  EXPECT_EQ(in.keyboard_string.front(), char('a' + (1100 - 1024) % 26));
  ApplyInputEvent(in, InputEvent::Text("\b"));
  EXPECT_EQ(in.keyboard_string.size(), 1023u);
}

TEST(InputEvents, MouseButtonsAndWheel) {
  InputState in = Apply({InputEvent::Mouse(K::kMouseDown, 1, 2, 2)});
  EXPECT_TRUE(in.mouse_held[2]);
  EXPECT_TRUE(in.mouse_pressed[2]);
  EXPECT_EQ(in.mouse_button, 2);
  EXPECT_EQ(in.mouse_lastbutton, 2);
  in = Apply({InputEvent::Mouse(K::kMouseUp, 1, 2, 2), InputEvent::Mouse(K::kMouseDown, 0, 0, 4),
              InputEvent::Wheel(-2), InputEvent::Mouse(K::kMouseMove, 7, 7)},
             in);
  EXPECT_FALSE(in.mouse_held[2]);
  EXPECT_TRUE(in.mouse_released[2]);
  EXPECT_EQ(in.mouse_button, 0);
  EXPECT_EQ(in.mouse_lastbutton, 2);  // button 4 is no button of the games
  EXPECT_TRUE(in.wheel_down);
  EXPECT_FALSE(in.wheel_up);
}

// A running game on the headless platform, its window messages fed by hand.
class WindowMessagesTest : public ::testing::Test {
 protected:
  // platform_ is declared before game_, so it exists when game_ takes *platform_.
  WindowMessagesTest() : platform_(MakeHeadlessPlatform()), game_(*platform_, RunOptions{}) {}

  // One object whose close-button event prints, one instance of it in the only room.
  void StartGame() {
    auto object = std::make_unique<CObject>();
    CEvent close;
    CAction code;  // a code action: its text is its argument
    code.argument_count = 1;
    code.argument_values = {"show_debug_message('close button')"};
    close.actions.push_back(code);
    // The close-button event is event 30 of kEventOther.
    object->events[kEventOther][30] = close;
    int32_t index = game_.data.objects.Add("obj", std::move(object));
    auto room = std::make_unique<CRoom>();
    RoomInstance inst;
    inst.object = index;
    inst.id = 100001;
    room->instances.push_back(inst);
    game_.data.rooms.Add("room", std::move(room));
    game_.data.room_order = {0};
    ConnectScriptEngine(game_);
    ASSERT_TRUE(CompileObjectActions(game_));
    game_.script.SetDebugOutput(&trace_);
    game_.runtime.rooms.resize(1);
    EnterRoom(game_, 0, true);
  }

  // All events are queued first, then handled in one ProcessWindowMessages call, as within one
  // step.
  void Send(std::vector<InputEvent> events) {
    for (InputEvent& e : events) platform_->PostEvent(std::move(e));
    ProcessWindowMessages(game_);
  }

  std::unique_ptr<Platform> platform_;
  Game game_;
  std::ostringstream trace_;
};

TEST_F(WindowMessagesTest, InputReachesTheStateAndTheQueueEmpties) {
  StartGame();
  Send({Down(65), InputEvent::Text("a")});
  EXPECT_TRUE(game_.runtime.input.key_pressed[65]);
  EXPECT_EQ(game_.runtime.input.keyboard_string, "a");
  InputEvent left;
  // Nothing may remain in the platform's queue.
  EXPECT_FALSE(platform_->PollEvent(left));
}

TEST_F(WindowMessagesTest, TheCloseButtonActsAsEscapeByDefault) {
  StartGame();
  Send({InputEvent::Of(K::kCloseRequest)});
  const InputState& in = game_.runtime.input;
  // The close request becomes an Escape press, so no close event runs; with the default settings
  // the next Step ends the game.
  EXPECT_TRUE(in.key_held[27]);
  EXPECT_TRUE(in.key_pressed[27]);  // key-press events see it
  EXPECT_EQ(in.keyboard_lastkey, 27);
  EXPECT_EQ(trace_.str(), "");
  Step(game_);  // Escape ends the game
  EXPECT_EQ(game_.runtime.pending_change, kEndGame);
}

TEST_F(WindowMessagesTest, TheCloseButtonsEscapeIsLetGoInTheNextStep) {
  game_.data.settings.esc_ends_game = false;
  StartGame();
  Send({InputEvent::Of(K::kCloseRequest)});
  // With Escape not ending the game, the next Step lets the made-up Escape go: released, no longer
  // held, keyboard_key 0.
  Step(game_);
  const InputState& in = game_.runtime.input;
  EXPECT_FALSE(in.key_held[27]);
  EXPECT_TRUE(in.key_released[27]);
  EXPECT_EQ(in.keyboard_key, 0);
  EXPECT_EQ(in.keyboard_lastkey, 27);
  Step(game_);
  // One step further, the release edge is gone too.
  EXPECT_FALSE(in.key_released[27]);
  EXPECT_EQ(game_.runtime.pending_change, kNoChange);
}

TEST_F(WindowMessagesTest, OtherwiseTheCloseButtonIsTheGamesEvent) {
  game_.data.settings.close_button_acts_as_esc = false;
  StartGame();
  Send({InputEvent::Of(K::kCloseRequest)});
  // The close event runs inside ProcessWindowMessages, before any Step, and no Escape is made.
  EXPECT_EQ(trace_.str(), "close button\n");
  EXPECT_EQ(game_.runtime.input.keyboard_lastkey, 0);
  EXPECT_EQ(game_.runtime.pending_change, kNoChange);
}

TEST_F(WindowMessagesTest, QuitEndsTheGameUnlessAnErrorAlreadyDoes) {
  StartGame();
  // Quit replaces a pending room change but not kErrorEnd.
  game_.runtime.pending_change = 0;  // a room change gives way
  Send({InputEvent::Of(K::kQuit)});
  EXPECT_EQ(game_.runtime.pending_change, kEndGame);
  game_.runtime.pending_change = kErrorEnd;
  Send({InputEvent::Of(K::kQuit)});
  EXPECT_EQ(game_.runtime.pending_change, kErrorEnd);
}

TEST_F(WindowMessagesTest, LosingTheFocusFreezesTheGameWhenSetTo) {
  game_.data.settings.freeze_when_focus_lost = true;
  StartGame();
  Send({InputEvent::Of(K::kFocusLost)});
  // While frozen, Step does not count, so step_counter stays 0 until the focus returns.
  Step(game_);
  EXPECT_EQ(game_.runtime.step_counter, 0);
  Send({InputEvent::Of(K::kFocusGained)});
  Step(game_);
  EXPECT_EQ(game_.runtime.step_counter, 1);
}

TEST_F(WindowMessagesTest, AnInactiveWindowClearsTheInputOfEveryStep) {
  StartGame();
  // Without the freeze setting the game keeps stepping, but input held during the step is dropped.
  Send({Down(65), InputEvent::Of(K::kFocusLost)});
  Step(game_);
  EXPECT_EQ(game_.runtime.step_counter, 1);  // not frozen
  EXPECT_FALSE(game_.runtime.input.key_held[65]);
}

}  // namespace
}  // namespace qv
