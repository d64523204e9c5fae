#pragma once
// The main loop: one step at the room speed, the wait for the next time slot, and
// the room change, end, restart or load requested during the step.

namespace qv {

struct Game;

// Starts the game when it is not running, runs until it ends (or pauses), and ends it.
void RunMainLoop(Game& game);
void Step(Game& game);
void SingleStep(Game& game);

}  // namespace qv
