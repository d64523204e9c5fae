#pragma once
// The whole life of a game run: load, prepare, run the main loop, shut down.

namespace qv {

struct Game;
class LoadForm;

// Returns the process exit code: 0 after a normal end, 1 after a failure message.
int RunGame(Game& game);
bool PrepareGame(Game& game, LoadForm& load_form);
void ShutdownGame(Game& game);

}  // namespace qv
