/*
 * Tests the debugger against a small running game. It covers DebugValueText formatting, the watch
 * list, evaluation and execution of debug code, the information windows, and DebugStepping's
 * pause, step, run, stop and restart. The stepping tests give a DebugSession a ScriptedView, move
 * the session into game.debug_monitor and drive RunMainLoop and WhilePaused. The view is served
 * while the game runs and while it is paused, and decides what to do from step_counter and paused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "dialogs/debug_evaluation.h"
#include "dialogs/debug_info_texts.h"
#include "dialogs/debug_session.h"
#include "dialogs/debug_value_text.h"
#include "fake_platform.h"
#include "runner/builtins.h"
#include "runtime/game.h"
#include "runtime/instance.h"
#include "runtime/instance_ops.h"
#include "runtime/main_loop.h"
#include "runtime/room_changes.h"

namespace qv {
namespace {

TEST(DebugValueText, TheFewestDecimalsThatShowTheValueElseTenSignificantDigits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {7, "7"}, {-3, "-3"}, {0.5, "0.50"}, {2.5, "2.50"}, {-0.75, "-0.75"}, {0.1234, "0.1234"},
      {0.015625, "0.015625"}, {1.0078125, "1.00781250"}, {0.00390625, "0.00390625"}, {1.0 / 3, "0.3333333333"},
      {2.0 / 3, "0.6666666667"}, {12345.678901234, "12345.67890"}, {0.000123456789123, "0.0001234567891"},
      {1.0 + 1e-13, "1"}, {1e15, "1000000000000000"}, {1e300, "ERROR"}, {-1e300, "ERROR"},
      {nan, "ERROR"}, {inf, "ERROR"}, {-inf, "ERROR"},
  };
  // Integers print bare and short fractions keep at least two decimals. Ten significant digits
  // keep a trailing zero, as 12345.67890 shows. 1 + 1e-13 prints as 1, and values around 1e300 or
  // non-finite values print ERROR.
  for (const auto& c : cases) EXPECT_EQ(DebugValueText(RValue(double(c.value))), c.text) << c.value;
  // A string value is shown as it is.
  EXPECT_EQ(DebugValueText(RValue::String("0.5 as text")), "0.5 as text");
}

TEST(DebugValueText, VariableLinesArePaddedToTwentyAndLoseTheirNuls) {
  // The name and colon are padded to 20 characters: "x:" plus 18 spaces. A longer name is neither
  // cut nor padded, NULs are dropped, and every line ends in CRLF.
  EXPECT_EQ(DebugVariableLine("x", RValue(double(3))), "x:" + std::string(18, ' ') + "3\r\n");
  EXPECT_EQ(DebugVariableLine("a_rather_long_variable", RValue(double(0.5))), "a_rather_long_variable:0.50\r\n");
  EXPECT_EQ(DebugVariableLine("s", RValue::String(std::string("a\0b", 3))), "s:" + std::string(18, ' ') + "ab\r\n");
  // The separator is 32 underscores and a CRLF.
  EXPECT_EQ(DebugSeparatorLine(), std::string(32, '_') + "\r\n");
}

TEST(DebugWatchList, AddChangeDeleteClearLoadAndSave) {
  DebugWatchList w;
  w.Add("x");
  w.Add("");
  w.Add("y + 1");
  // Add ignores an empty expression.
  ASSERT_EQ(w.Watches().size(), 2u) << "an empty expression adds nothing";
  w.Change(0, "score");
  // Change and Delete ignore an index past the end.
  w.Change(7, "nothing");
  w.Delete(9);
  EXPECT_EQ(w.Lines(), "score\r\ny + 1\r\n");
  w.Delete(0);
  EXPECT_EQ(w.Lines(), "y + 1\r\n");
  // AddLines splits at CRLF, LF or CR alike, and Lines writes each watch back with a CRLF.
  w.AddLines("a\r\nb\nc\rd");
  EXPECT_EQ(w.Lines(), "y + 1\r\na\r\nb\r\nc\r\nd\r\n");
  w.Clear();
  EXPECT_TRUE(w.Watches().empty());
  w.AddLines("one\r\n\r\ntwo\r\n");
  // Unlike Add, AddLines keeps empty lines as watches.
  EXPECT_EQ(w.Watches().size(), 3u) << "every line is a watch, an empty one too";
}

// A game of one room with two instances of obj0 and one of obj1.
class DebugGameTest : public ::testing::Test {
 protected:
  // Two objects and one room are registered. The script engine is connected and the room entered
  // before three instances are added, two of obj0 and one of obj1.
  DebugGameTest() : game_(platform_, RunOptions{}) {
    for (int i = 0; i < 2; ++i) game_.data.objects.Add("obj" + std::to_string(i), std::make_unique<CObject>());
    game_.data.rooms.Add("room", std::make_unique<CRoom>());
    game_.data.room_order = {0};
    ConnectScriptEngine(game_);
    game_.runtime.rooms.resize(1);
    EnterRoom(game_, 0, true);
    // first_ is the obj0 at (10, 20), which the locals test expects to see listed first.
    first_ = AddInstance(game_, 10, 20, 0);
    AddInstance(game_, 30, 40, 0);
    AddInstance(game_, 50, 60, 1);
  }

  // Evaluates one expression in a fresh watch list and returns the value text of its only watch.
  std::string Watch(const std::string& expression) {
    DebugWatchList w;
    w.Add(expression);
    w.Evaluate(game_);
    return w.Watches()[0].value;
  }

  test::FakePlatform platform_;
  Game game_;
  CInstance* first_ = nullptr;
};

TEST_F(DebugGameTest, WatchesShowValuesOrCompileError) {
  EXPECT_EQ(Watch("1 + 2"), "3");
  EXPECT_EQ(Watch("1 / 3"), "0.3333333333");
  EXPECT_EQ(Watch("\"text\""), "text");
  EXPECT_EQ(Watch("(1 +"), "COMPILE ERROR");
  EXPECT_EQ(Watch("id"), "0") << "the temporary instance";
  EXPECT_EQ(Watch("room_width"), "640");
  // A compile error is shown only as text, but a run-time error is also reported through the
  // platform.
  EXPECT_TRUE(platform_.error_entries.empty());
  EXPECT_EQ(Watch("missing + 1"), "ERROR");
  EXPECT_EQ(platform_.error_entries.size(), 1u) << "a run-time error is reported as any other";
}

TEST_F(DebugGameTest, TheEvaluationInstanceIsNeverSeenByTheRoom) {
  // The id counter is saved here to check at the end that evaluating and executing debug code
  // allocate no id.
  const int32_t last_id = game_.runtime.last_instance_id;
  // The temporary instance is of obj0, yet instance_number, instance_count and with over all or
  // obj0 see only the three room instances.
  EXPECT_EQ(Watch("instance_number(obj0)"), "2") << "the temporary instance is an obj0 too";
  EXPECT_EQ(Watch("instance_count"), "3");
  ASSERT_TRUE(ExecuteDebugCode(game_, "global.seen = 0; global.of0 = 0; with (all) global.seen += 1; with (obj0) global.of0 += 1;"));
  EXPECT_EQ(Watch("global.seen"), "3");
  EXPECT_EQ(Watch("global.of0"), "2");
  // instance_destroy acts on the temporary instance, and the statements after it still run with id
  // 0.
  ASSERT_TRUE(ExecuteDebugCode(game_, "instance_destroy(); global.me = id;"));
  EXPECT_EQ(Watch("global.me"), "0");
  // The room still holds its three instances.
  EXPECT_EQ(game_.runtime.current->InstanceCount(), 3u);
  EXPECT_EQ(game_.runtime.last_instance_id, last_id) << "no id is used up";
}

TEST_F(DebugGameTest, ExecuteCodeRunsStatementsOrShowsCompileError) {
  DebugSession session(game_);
  // ExecuteCode acts on the real game, so the created instance joins the room.
  session.ExecuteCode(game_, "score = 12; instance_create(0, 0, obj1);");
  EXPECT_EQ(game_.runtime.score, 12);
  EXPECT_EQ(game_.runtime.current->InstanceCount(), 4u) << "instances the code makes are real";
  EXPECT_TRUE(platform_.messages.empty());
  // Failed code shows COMPILE ERROR as a message, is kept for RememberedCode and changes nothing.
  session.ExecuteCode(game_, "score = ");
  EXPECT_EQ(session.RememberedCode(), "score = ");
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0], "COMPILE ERROR");
  EXPECT_EQ(game_.runtime.score, 12);
}

TEST_F(DebugGameTest, SpeedTakesOnlyIntegers) {
  DebugSession session(game_);
  session.SetSpeed(game_, "45");
  EXPECT_EQ(game_.runtime.current->settings.speed, 45);
  // Non-numeric, empty, fractional and out-of-int32 texts are ignored, so the speed stays at 45.
  for (const char* text : {"fast", "", "4.5", "99999999999"}) session.SetSpeed(game_, text);
  EXPECT_EQ(game_.runtime.current->settings.speed, 45);
}

TEST_F(DebugGameTest, MessagesGoToAHiddenWindowUntilShown) {
  DebugSession session(game_);
  // show_debug_message goes to a Messages window the session creates hidden. Each message is
  // followed by a blank line, and numbers use DebugValueText, so 2.5 shows as 2.50.
  ExecuteDebugCode(game_, "show_debug_message(2.5); show_debug_message(\"hi\");");
  ASSERT_EQ(session.InfoWindows().size(), 1u);
  const DebugInfoWindow& messages = session.InfoWindows()[0];
  EXPECT_FALSE(messages.visible);
  EXPECT_EQ(messages.text, "2.50\r\n\r\nhi\r\n\r\n");
  // Show returns the existing window, now visible, instead of opening another.
  EXPECT_EQ(&session.Show(game_, DebugInfoWindow::Kind::kMessages), &messages) << "one Messages window";
  EXPECT_TRUE(messages.visible);
}

TEST_F(DebugGameTest, StatusAndInformationTexts) {
  DebugSession session(game_);
  game_.runtime.fps = 30;
  session.Watches().Add("instance_number(obj1)");
  // Update refreshes the status texts and evaluates the watches.
  session.Update(game_);
  EXPECT_EQ(session.FpsText(), "30fps");
  EXPECT_EQ(session.InstanceCountText(), "3inst");
  EXPECT_EQ(session.MouseText(), "mouse id:");
  EXPECT_EQ(session.Watches().Watches()[0].value, "1");

  ExecuteDebugCode(game_, "global.lives_left = 0.5;");
  // The Globals window lists built-ins such as score alongside globals set by code.
  const std::string globals = session.Show(game_, DebugInfoWindow::Kind::kGlobals).text;
  EXPECT_NE(globals.find(DebugVariableLine("score", RValue(double(0)))), std::string::npos) << globals;
  EXPECT_NE(globals.find(DebugVariableLine("lives_left", RValue(double(0.5)))), std::string::npos) << globals;

  const std::string all = session.Show(game_, DebugInfoWindow::Kind::kInstances).text;
  // The listing starts with a header row. An instance whose object has no sprite shows <undefined>
  // for it.
  EXPECT_EQ(all.substr(0, all.find('\n') + 1), "Id     Object Name    Sprite Name\r\n");
  const std::string row = std::to_string(first_->id) + std::string(11, ' ') + "obj0" + std::string(4, ' ') + "<undefined>\r\n";
  EXPECT_NE(all.find(row), std::string::npos) << all;

  // ShowLocals accepts an id or an object name. An unknown id gives a caption naming it and the NO
  // SUCH INSTANCE EXISTS text.
  DebugInfoWindow& by_id = session.ShowLocals(game_, "999999");
  EXPECT_EQ(by_id.caption, "Local Variables for 999999");
  EXPECT_EQ(by_id.text, "NO SUCH INSTANCE EXISTS");
  ExecuteDebugCode(game_, "with (obj0) { hits = 4; }");
  DebugInfoWindow& by_name = session.ShowLocals(game_, "obj0");
  // An object name picks that object's first instance. Its text starts with the 24-character x
  // line: 20 for name and padding, 2 for "10" and 2 for the CRLF.
  EXPECT_EQ(by_name.text.substr(0, 24), DebugVariableLine("x", RValue(double(10)))) << "the first obj0";
  EXPECT_NE(by_name.text.find(DebugVariableLine("hits", RValue(double(4)))), std::string::npos) << by_name.text;
}

// A window that acts on the session when the game has reached a step.
class ScriptedView final : public DebugView {
 public:
  explicit ScriptedView(std::function<void(Game&)> act) : act_(std::move(act)) {}
  // Every serve runs act_, so each test's lambda holds all of that view's behaviour.
  void Serve(Game& game) override { act_(game); }

 private:
  std::function<void(Game&)> act_;
};

TEST_F(DebugGameTest, PauseStepRunAndStopFollowTheLoop) {
  auto session = std::make_unique<DebugSession>(game_);
  DebugSession& s = *session;
  std::vector<std::string> seen;
  int serves_paused = 0;
  // The lambda changes state only when step_counter and seen together mark the next stage: step 3
  // pauses. The first paused serve asks for one step, the paused serve at step 4 resumes, and step
  // 6 stops.
  s.SetView(std::make_unique<ScriptedView>([&](Game& game) {
    GameRuntime& rt = game.runtime;
    if (!rt.paused) {
      if (rt.step_counter == 3 && seen.empty()) {
        seen.push_back("pause at 3");
        s.Stepping().Pause(game);
      } else if (rt.step_counter == 6 && seen.size() == 3) {
        seen.push_back("stop at 6");
        s.Stepping().Stop(game);
      }
      return;
    }
    ++serves_paused;
    const DebugActionStates states = DebugStepping::States(game);
    EXPECT_TRUE(states.run && states.step && states.stop && !states.pause);
    if (seen.size() == 1) {
      seen.push_back("step");
      s.Stepping().Step(game);
    } else if (seen.size() == 2 && rt.step_counter == 4) {
      seen.push_back("run");
      s.Stepping().Run(game);
    }
  }));
  // s still refers to the session now owned by debug_monitor, so the lambda's use of s stays
  // valid.
  game_.debug_monitor = std::move(session);
  EndGame(game_);
  game_.runtime.running = false;
  // RunMainLoop returns once the game is paused at step 3, leaving the rest to WhilePaused.
  RunMainLoop(game_);
  EXPECT_TRUE(game_.runtime.running && game_.runtime.paused);
  EXPECT_EQ(game_.runtime.step_counter, 3) << "the loop returns after the step it is in";
  // WhilePaused keeps serving the paused view and then runs steps until the view stops the game at
  // step 6.
  game_.debug_monitor->WhilePaused(game_);
  EXPECT_EQ(seen, (std::vector<std::string>{"pause at 3", "step", "run", "stop at 6"}));
  EXPECT_EQ(game_.runtime.step_counter, 6) << "a running game stops after its step";
  EXPECT_FALSE(game_.runtime.running || game_.runtime.paused);
  EXPECT_EQ(game_.runtime.current, nullptr) << "the game ended";
  EXPECT_GE(serves_paused, 2);
  // The monitor is reset before the test's locals go away, because its view holds references to
  // seen and serves_paused.
  game_.debug_monitor.reset();
}

TEST_F(DebugGameTest, StopWhilePausedEndsAtOnceAndRestartResumes) {
  auto session = std::make_unique<DebugSession>(game_);
  DebugSession& s = *session;
  // phase goes from 0 to 4: pause at step 2, restart while paused, pause again at step 1 of the
  // new run, then stop while paused.
  int phase = 0;
  s.SetView(std::make_unique<ScriptedView>([&](Game& game) {
    GameRuntime& rt = game.runtime;
    if (!rt.paused) {
      // Restarting starts the step count again.
      if ((phase == 0 && rt.step_counter == 2) || (phase == 2 && rt.step_counter == 1)) {
        s.Stepping().Pause(game);
        ++phase;
      }
      return;
    }
    // While paused, Pause is never enabled.
    EXPECT_FALSE(DebugStepping::States(game).pause);
    if (phase == 1) s.Stepping().Restart(game);
    if (phase == 3) s.Stepping().Stop(game);
    if (phase == 1 || phase == 3) ++phase;
  }));
  game_.debug_monitor = std::move(session);
  EndGame(game_);
  game_.runtime.running = false;
  RunMainLoop(game_);
  // RunMainLoop has returned at the first pause, at step 2.
  ASSERT_EQ(game_.runtime.step_counter, 2);
  game_.debug_monitor->WhilePaused(game_);
  EXPECT_EQ(phase, 4);
  EXPECT_EQ(game_.runtime.step_counter, 1) << "restarted, paused after one step, then stopped at once";
  EXPECT_FALSE(game_.runtime.running);
  EXPECT_EQ(game_.runtime.current, nullptr);
  game_.debug_monitor.reset();
}

TEST(DebugStepping, ActionsAreEnabledAsTheGameRunsOrPauses) {
  test::FakePlatform platform;
  Game game(platform, RunOptions{});
  // When stopped nothing is enabled. When running only pause and stop are enabled, and when paused
  // run, step and stop are.
  const struct {
    bool running, paused;
    DebugActionStates want;
  } cases[] = {
      {false, false, {false, false, false, false}},
      {true, false, {false, true, false, true}},
      {true, true, {true, false, true, true}},
  };
  for (const auto& c : cases) {
    game.runtime.running = c.running;
    game.runtime.paused = c.paused;
    const DebugActionStates s = DebugStepping::States(game);
    EXPECT_EQ(s.run, c.want.run);
    EXPECT_EQ(s.pause, c.want.pause);
    EXPECT_EQ(s.step, c.want.step);
    EXPECT_EQ(s.stop, c.want.stop);
  }
  DebugStepping stepping;
  game.runtime.running = true;
  game.runtime.paused = false;
  stepping.Step(game);
  stepping.Run(game);
  // Step and Run asked for while running are dropped, but Stop ends a running game immediately.
  EXPECT_EQ(stepping.Pending(), DebugStepping::Request::kNone) << "no step or run while running";
  stepping.Stop(game);
  EXPECT_FALSE(game.runtime.running) << "a running game is stopped at once";
}

}  // namespace
}  // namespace qv
