#pragma once
// Run, pause, step, stop and restart of the debug window. Pause and Stop while the loop
// runs act at once (the loop returns after its step); what must run the loop itself
// (resume, a single step, ending a paused game) is requested here and carried out by
// WhilePaused, outside the window's event handling, so the loop never runs inside it.
#include <functional>

namespace qv {

struct Game;

struct DebugActionStates {
  bool run = false, pause = false, step = false, stop = false;
};

class DebugStepping {
 public:
  enum class Request { kNone, kRun, kStep, kStop };

  static DebugActionStates States(const Game& game);

  void Run(Game& game);
  void Pause(Game& game);
  void Step(Game& game);
  void Stop(Game& game);
  void Restart(Game& game);

  // While the game runs paused: `serve` (the window's events and a short wait), then
  // the request taken meanwhile. Returns when the game no longer runs.
  void WhilePaused(Game& game, const std::function<void()>& serve);

  Request Pending() const { return request_; }

 private:
  Request request_ = Request::kNone;
};

}  // namespace qv
