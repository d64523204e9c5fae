#pragma once
// The mplay_* functions.

namespace qv {

class FunctionRegistry;
class Multiplayer;
struct Game;

void RegisterMultiplayerFunctions(FunctionRegistry& registry);
// The game's multiplayer state, made at first use.
Multiplayer& GameMultiplayer(Game& game);

}  // namespace qv
