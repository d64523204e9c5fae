#pragma once
// The whole life of a game run: load, prepare, run the main loop, shut down.

namespace qv {

struct Game;

// Returns the process exit code: 0 after a normal end, 1 after a failure message.
int RunGame(Game& game);
bool PrepareGame(Game& game);
void ShutdownGame(Game& game);

}  // namespace qv
