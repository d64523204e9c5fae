/*
 * Keeps the debug window's state between the game's steps: status texts, watches, stepping
 * requests and information windows. The constructor sends the script's debug messages into the
 * Messages window, and the destructor removes that sink again. Update refreshes the status texts,
 * the watch values and the visible windows after each step. Serve lets the view handle its events
 * and guards against re-entry. WhilePaused hands the paused loop to DebugStepping, with a callback
 * that processes window messages and then sleeps.
 */
#include "dialogs/debug_session.h"

#include "dialogs/debug_evaluation.h"
#include "dialogs/debug_info_texts.h"
#include "dialogs/integer_text.h"
#include "platform/platform.h"
#include "runtime/collision_tests.h"
#include "runtime/game.h"
#include "runtime/input_events.h"
#include "runtime/instance.h"
#include "runtime/instance_walks.h"

namespace qv {

namespace {

// 20000 microseconds, so a paused game serves its windows about 50 times a second.
constexpr int64_t kPausedServeMicros = 20000;

const char* CaptionOf(DebugInfoWindow::Kind kind) {
  switch (kind) {
    case DebugInfoWindow::Kind::kGlobals: return "Global Variables";
    case DebugInfoWindow::Kind::kInstances: return "All Instances";
    case DebugInfoWindow::Kind::kMessages: return "Messages";
    case DebugInfoWindow::Kind::kLocals: break;
  }
  // kLocals falls through to this generic caption. Windows made by ShowLocals carry their own
  // caption that names the instance.
  return "Local Variables";
}

}  // namespace

DebugSession::DebugSession(Game& game) : game_(game) {
  // The lambda holds `this`, which is why the destructor must clear the sink.
  game.script.SetDebugMessageSink([this](const std::string& text) { AddMessageLine(text); });
}

DebugSession::~DebugSession() { game_.script.SetDebugMessageSink(nullptr); }

void DebugSession::Serve(Game& game) {
  // Code the window runs may itself serve the windows (sleep, dialogs).
  if (serving_ || !view_) return;
  serving_ = true;
  view_->Serve(game);
  serving_ = false;
}

void DebugSession::WhilePaused(Game& game) {
  stepping_.WhilePaused(game, [&] {
    ProcessWindowMessages(game);
    game.platform.SleepMicros(kPausedServeMicros);
  });
}

void DebugSession::Update(Game& game) {
  fps_text_ = std::to_string(game.runtime.fps) + "fps";
  // Reads 0 when there is no current room.
  const size_t count = game.runtime.current ? game.runtime.current->InstanceCount() : 0;
  instance_text_ = std::to_string(count) + "inst";
  UpdateMouse(game);
  watches_.Evaluate(game);
  for (DebugInfoWindow& window : info_)
    if (window.visible) Refresh(game, window);
}

void DebugSession::UpdateMouse(Game& game) {
  const GameRuntime& rt = game.runtime;
  int32_t under = -1;
  WalkAllInstances(game.runtime, [&](CInstance* inst) {
    // The walk does not stop on a hit, so the last instance containing the point wins. When none
    // does, -1 leaves the text as just "mouse id:".
    if (ContainsPoint(game.data, *inst, rt.mouse_x, rt.mouse_y, true)) under = inst->id;
  });
  mouse_text_ = "mouse id:" + (under < 0 ? std::string() : std::to_string(under));
}

void DebugSession::ExecuteCode(Game& game, const std::string& code) {
  // An empty text is remembered too, so clearing the field also clears what is remembered.
  remembered_code_ = code;
  if (code.empty()) return;
  if (!ExecuteDebugCode(game, code)) game.platform.ShowMessage(game.app_title, "COMPILE ERROR");
}

void DebugSession::SetSpeed(Game& game, const std::string& text) {
  const std::optional<int32_t> speed = ParseIntegerText(text);
  // Nothing changes when the text does not parse or no room is current.
  if (speed && game.runtime.current) game.runtime.current->settings.speed = *speed;
}

DebugInfoWindow* DebugSession::Find(DebugInfoWindow::Kind kind) {
  for (DebugInfoWindow& window : info_)
    if (window.kind == kind) return &window;
  return nullptr;
}

DebugInfoWindow& DebugSession::Show(Game& game, DebugInfoWindow::Kind kind) {
  DebugInfoWindow* window = Find(kind);
  // Each of these kinds has at most one window. A hidden Messages window is reused and made
  // visible, and deque pointers stay valid after emplace_back.
  if (!window) window = &info_.emplace_back(DebugInfoWindow{kind, CaptionOf(kind), "", "", true});
  window->visible = true;
  Update(game);
  return *window;
}

DebugInfoWindow& DebugSession::ShowLocals(Game& game, const std::string& which) {
  // Always a new window, even for a `which` already shown, so several Local Variables windows can
  // exist.
  DebugInfoWindow& window =
      info_.emplace_back(DebugInfoWindow{DebugInfoWindow::Kind::kLocals, "Local Variables for " + which, which, "", true});
  Update(game);
  return window;
}

void DebugSession::AddMessageLine(const std::string& text) {
  // The first message creates the window.
  DebugInfoWindow* window = Find(DebugInfoWindow::Kind::kMessages);
  // Made hidden: Show Messages shows it.
  if (!window) window = &info_.emplace_back(DebugInfoWindow{DebugInfoWindow::Kind::kMessages, "Messages", "", "", false});
  // Each message is followed by a blank line.
  window->text += text + "\r\n\r\n";
}

void DebugSession::Refresh(Game& game, DebugInfoWindow& window) {
  switch (window.kind) {
    case DebugInfoWindow::Kind::kGlobals: window.text = DebugGlobalVariablesText(game); break;
    case DebugInfoWindow::Kind::kLocals: window.text = DebugLocalVariablesText(game, window.which); break;
    case DebugInfoWindow::Kind::kInstances: window.text = DebugAllInstancesText(game); break;
    // Messages text only ever grows through AddMessageLine; Refresh leaves it alone.
    case DebugInfoWindow::Kind::kMessages: break;
  }
}

}  // namespace qv
