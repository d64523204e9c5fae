#pragma once
// The debug window's state for a game built in debug mode: watches, the stepping
// requests, the status texts, the information windows and the messages. Its window
// (a DebugView) draws from it and calls its actions; tests call them directly.
#include <deque>
#include <memory>
#include <string>

#include "dialogs/debug_stepping.h"
#include "dialogs/debug_watches.h"
#include "runtime/debug_monitor.h"

namespace qv {

// The window on the screen, served between the game's steps.
class DebugView {
 public:
  virtual ~DebugView() = default;
  virtual void Serve(Game& game) = 0;
};

struct DebugInfoWindow {
  enum class Kind { kGlobals, kLocals, kInstances, kMessages };
  Kind kind = Kind::kGlobals;
  std::string caption;
  std::string which;  // the instance id or object name of a Local Variables window
  std::string text;
  bool visible = true;
};

class DebugSession final : public DebugMonitor {
 public:
  // Takes the game's show_debug_message texts until destroyed.
  explicit DebugSession(Game& game);
  ~DebugSession() override;
  DebugSession(const DebugSession&) = delete;
  DebugSession& operator=(const DebugSession&) = delete;

  void SetView(std::unique_ptr<DebugView> view) { view_ = std::move(view); }

  // DebugMonitor
  void StepEnded(Game& game) override { Update(game); }
  void Serve(Game& game) override;
  void WhilePaused(Game& game) override;

  // The status bar, the watches and every visible information window, made current.
  void Update(Game& game);
  // "mouse id:" and the last instance under the mouse; also every 50 ms.
  void UpdateMouse(Game& game);

  DebugWatchList& Watches() { return watches_; }
  const DebugWatchList& Watches() const { return watches_; }
  DebugStepping& Stepping() { return stepping_; }
  const std::string& FpsText() const { return fps_text_; }
  const std::string& InstanceCountText() const { return instance_text_; }
  const std::string& MouseText() const { return mouse_text_; }

  // Compiles and runs the code (remembered for the next time); "COMPILE ERROR" in a
  // message box when it does not compile.
  void ExecuteCode(Game& game, const std::string& code);
  const std::string& RememberedCode() const { return remembered_code_; }
  // An integer text sets the room speed; anything else changes nothing.
  void SetSpeed(Game& game, const std::string& text);

  // The Global Variables, All Instances or Messages window, made and shown.
  DebugInfoWindow& Show(Game& game, DebugInfoWindow::Kind kind);
  // A new Local Variables window for an instance id or object name.
  DebugInfoWindow& ShowLocals(Game& game, const std::string& which);
  // The windows made so far, in the order they were made.
  std::deque<DebugInfoWindow>& InfoWindows() { return info_; }
  void AddMessageLine(const std::string& text);

 private:
  DebugInfoWindow* Find(DebugInfoWindow::Kind kind);
  void Refresh(Game& game, DebugInfoWindow& window);

  Game& game_;
  DebugWatchList watches_;
  DebugStepping stepping_;
  std::unique_ptr<DebugView> view_;
  std::deque<DebugInfoWindow> info_;  // references stay valid as windows are added
  std::string fps_text_, instance_text_, mouse_text_ = "mouse id:";
  std::string remembered_code_;
  bool serving_ = false;
};

}  // namespace qv
