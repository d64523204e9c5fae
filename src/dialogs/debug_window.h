#pragma once
// The debug window of a game built in debug mode.
namespace qv {

struct Game;

// Where there is a screen, opens the debug window beside the game window and makes it
// the game's debug monitor. Without a screen nothing opens and the game runs as always.
void OpenDebugWindow(Game& game);

}  // namespace qv
