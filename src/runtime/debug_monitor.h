#pragma once
// What the main loop tells the debug window of a game built in debug mode. The dialogs
// implement it; without one (no debug mode, no screen) the loop runs as always.
namespace qv {

struct Game;

class DebugMonitor {
 public:
  virtual ~DebugMonitor() = default;
  // At the end of every step.
  virtual void StepEnded(Game& game) = 0;
  // With the window messages between steps: the window's own events and drawing.
  virtual void Serve(Game& game) = 0;
  // After the main loop returns: the window stays usable while the game is paused,
  // until it runs to its end or is stopped.
  virtual void WhilePaused(Game& game) = 0;
};

}  // namespace qv
