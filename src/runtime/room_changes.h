#pragma once
// Rooms at run time: changes requested during a step and carried out after it,
// persistence, and the start, end and restart of the game.
#include <cstdint>

namespace qv {

struct Game;

void GotoRoom(Game& game, int32_t index, int32_t transition);
void GotoPrevious(Game& game, int32_t transition);
void GotoNext(Game& game, int32_t transition);
// The room before/after `room` in the room order, -1 when none.
int32_t PreviousRoom(const Game& game, int32_t room);
int32_t NextRoom(const Game& game, int32_t room);

void LeaveRoom(Game& game, bool ending);
void EnterRoom(Game& game, int32_t index, bool starting);
// False when the game cannot start (an extension failed to initialise).
bool StartGame(Game& game);
void EndGame(Game& game);

}  // namespace qv
