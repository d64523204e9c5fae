#pragma once
// The game information as F1, its action and show_info show it.
namespace qv {

struct Game;

// Shows the information in its window or over the game window and waits until it is
// closed; without a screen, notes what it would show. Clears the input afterwards.
void ShowGameInformation(Game& game);

}  // namespace qv
