/*
 * Tests the debugger form and its shortcut table. DebugActionForKey maps key presses to
 * DebugActions. DebugForm turns grid activations, button clicks and keys from a FakeKitFrame into
 * queued actions, which TakeActions hands out once. The form records actions but does not carry
 * them out.
 */
#include <gtest/gtest.h>

#include "dialogs/debug_actions.h"
#include "dialogs/debug_form.h"
#include "dialogs/debug_session.h"
#include "dialogs/debug_window.h"
#include "fake_kit_frame.h"
#include "fake_platform.h"
#include "runtime/game.h"

namespace qv {
namespace {

// The same letter maps to a game action, a watch action or nothing, depending only on the flag
// fields, which must match exactly. A key that arrives in the character field gives no action.
TEST(DebugActionForKey, TheShortcutsNeedTheirModifiersExactly) {
  const struct {
    KitKey key;
    DebugAction action;
  } cases[] = {
      {{'R', true, 0, true}, DebugAction::kRun},       {{'P', true, 0, true}, DebugAction::kPause},
      {{'S', true, 0, true}, DebugAction::kStep},      {{115, true, 0, false}, DebugAction::kStop},
      {{'N', true, 0, true}, DebugAction::kRestart},   {{'A', false, 0, true}, DebugAction::kWatchAdd},
      {{46, false, 0, false}, DebugAction::kWatchDelete}, {{'H', false, 0, true}, DebugAction::kWatchChange},
      {{'C', false, 0, true}, DebugAction::kWatchClear}, {{'L', false, 0, true}, DebugAction::kWatchLoad},
      {{'S', false, 0, true}, DebugAction::kWatchSave}, {{'E', false, 0, true}, DebugAction::kExecute},
      {{'R', false, 0, true}, DebugAction::kNone},      {{'R', false, 0, false}, DebugAction::kNone},
      {{115, false, 0, false}, DebugAction::kNone},    {{46, false, 0, true}, DebugAction::kNone},
      {{0, false, 'a', false}, DebugAction::kNone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DebugActionForKey(c.key), c.action) << c.key.key << " alt " << c.key.alt << " ctrl " << c.key.ctrl;
}

// The members are declared in construction order: session is built from game and form from
// session, so reordering them would build from uninitialised members.
struct DebugFormTest : ::testing::Test {
  test::FakePlatform platform;
  Game game{platform, RunOptions{}};
  DebugSession session{game};
  DebugForm form{session};
  test::FakeKitFrame frame;
};

TEST_F(DebugFormTest, TheGridEndsInAnEmptyRowThatAdds) {
  session.Watches().Add("x");
  session.Watches().Add("y");
  // The rows are the header, one row per watch and a trailing empty row: 1 + 2 + 1 = 4.
  const std::vector<std::string> rows = form.GridRows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows.front(), "Expression\tValue");
  EXPECT_EQ(rows.back(), "\t");
  // Activating the trailing empty row queues kWatchAdd. Activating a watch row queues kWatchChange
  // and selects that watch, so row 2 selects watch 1. The header queues nothing.
  form.Activate(3);
  form.Activate(2);
  form.Activate(0);
  EXPECT_EQ(form.TakeActions(), (std::vector<DebugAction>{DebugAction::kWatchAdd, DebugAction::kWatchChange}));
  EXPECT_EQ(form.SelectedWatch(), 1u) << "the watch double-clicked is the one changed";
  form.Select(0);
  // Selecting the header leaves SelectedWatch outside the watch indexes.
  EXPECT_GE(form.SelectedWatch(), session.Watches().Watches().size()) << "the header is no watch";
}

TEST_F(DebugFormTest, ButtonsAndKeysAreRecordedNotCarriedOut) {
  frame.keys = {{'P', true, 0, true}, {0, false, 'x', false}};
  frame.clicks = {1};
  form.Frame(frame);
  // The key press queues kPause before the click on button 1 queues kRun. The character key queues
  // nothing.
  EXPECT_EQ(form.TakeActions(), (std::vector<DebugAction>{DebugAction::kPause, DebugAction::kRun}));
  EXPECT_TRUE(form.TakeActions().empty());
  ASSERT_EQ(frame.labels.size(), 3u) << "frames per second, instance count, mouse";
  EXPECT_EQ(frame.labels[2].text, "mouse id:");
  EXPECT_EQ(frame.buttons.size(), 17u);
  EXPECT_EQ(frame.lists.size(), 1u);
  // Cancel reports the close only once, and the form is Done only after Hide.
  form.Cancel();
  EXPECT_TRUE(form.TakeClosed());
  EXPECT_FALSE(form.TakeClosed());
  EXPECT_FALSE(form.Done());
  form.Hide();
  EXPECT_TRUE(form.Done());
}

// Under the fake platform OpenDebugWindow creates no monitor and sets no debug message sink.
TEST(DebugWindow, WithoutAScreenNoWindowOpensAndNothingWatches) {
  test::FakePlatform platform;
  Game game(platform, RunOptions{});
  game.debug_mode = true;
  OpenDebugWindow(game);
  EXPECT_EQ(game.debug_monitor, nullptr);
  EXPECT_FALSE(game.script.DebugMessageSink()) << "show_debug_message prints as always, nothing more";
}

}  // namespace
}  // namespace qv
