#pragma once
// The whole life of a game run: load, prepare, run the main loop, shut down.

namespace qv {

class CStream;
struct Game;
class LoadForm;

// Returns the process exit code: 0 after a normal end, 1 after a failure message.
int RunGame(Game& game);
// The same for a game file already in memory (a project folder packed by the caller).
int RunGame(Game& game, CStream& file);
bool PrepareGame(Game& game, LoadForm& load_form);
void ShutdownGame(Game& game);

}  // namespace qv
