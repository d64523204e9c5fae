#pragma once
// The screen of the graphics with what the dialogs show on it: the game information
// behind F1.
namespace qv {

struct Game;

// Wraps the game's screen; call once graphics are prepared.
void AddDialogsToScreen(Game& game);

}  // namespace qv
