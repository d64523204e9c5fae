/*
 * Turns the debug window's run, pause, step, stop and restart into runtime flag changes or one
 * pending request. Requests are only taken while the game runs paused, and WhilePaused consumes
 * them one per pass.
 */
#include "dialogs/debug_stepping.h"

#include "runtime/game.h"
#include "runtime/main_loop.h"
#include "runtime/room_changes.h"

namespace qv {

namespace {

bool Paused(const Game& game) { return game.runtime.running && game.runtime.paused; }

void EndPausedGame(Game& game) {
  EndGame(game);
  game.runtime.running = false;
  game.runtime.paused = false;
}

}  // namespace

DebugActionStates DebugStepping::States(const Game& game) {
  const GameRuntime& rt = game.runtime;
  // Field order is run, pause, step, stop. Run and step are enabled when paused, pause when
  // running unpaused, and stop whenever the game runs.
  return {rt.running && rt.paused, rt.running && !rt.paused, rt.running && rt.paused, rt.running};
}

void DebugStepping::Run(Game& game) {
  if (Paused(game)) request_ = Request::kRun;
}

void DebugStepping::Pause(Game& game) {
  if (game.runtime.running && !game.runtime.paused) game.runtime.paused = true;
}

void DebugStepping::Step(Game& game) {
  // A step is never queued over another pending request.
  if (Paused(game) && request_ == Request::kNone) request_ = Request::kStep;
}

void DebugStepping::Stop(Game& game) {
  GameRuntime& rt = game.runtime;
  if (!rt.running) return;
  if (rt.paused) {
    request_ = Request::kStop;
    return;
  }
  // The loop ends the game itself after the step it is in.
  rt.running = false;
  rt.paused = false;
}

void DebugStepping::Restart(Game& game) {
  if (!game.runtime.running) return;
  game.runtime.pending_change = kRestartGame;
  // When paused, the Run request lets the main loop run and carry out the restart change.
  if (game.runtime.paused) request_ = Request::kRun;
}

void DebugStepping::WhilePaused(Game& game, const std::function<void()>& serve) {
  GameRuntime& rt = game.runtime;
  while (rt.running) {
    serve();
    // The request is taken and cleared before acting, so each pass handles one request. The serve
    // call may already have ended the game.
    const Request request = request_;
    request_ = Request::kNone;
    if (!rt.running) break;
    // The game window closed, or the player quit, while nothing steps.
    const bool quit = rt.pending_change == kEndGame || rt.pending_change == kErrorEnd;
    if (request == Request::kStop || (quit && request == Request::kNone)) {
      EndPausedGame(game);
    } else if (request == Request::kRun) {
      RunMainLoop(game);
    } else if (request == Request::kStep) {
      SingleStep(game);
      // A step that ended the game still needs EndPausedGame to finish it.
      if (!rt.running) EndPausedGame(game);
    }
  }
}

}  // namespace qv
