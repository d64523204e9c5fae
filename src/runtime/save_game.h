#pragma once
// Saving the running game to a file and loading it back: all or nothing.
#include <string>

namespace qv {

class FunctionRegistry;
struct Game;

// The file F5 saves to and F6 loads from.
std::string RunnerKeySaveFile(const Game& game);

// Writes the save at once; "" when it was written, else the message of the refusal or
// failure for the caller to report. A savestate also carries what a repeated run needs
// (random state, list order).
std::string SaveGame(Game& game, const std::string& file, bool savestate = false);
// Reads and checks the whole file, and only then replaces the running state; on any
// failure the game is left exactly as it was and the message is reported (not fatal,
// outside any event). A missing file does nothing. No event runs.
bool LoadGame(Game& game, const std::string& file);

// game_save and action_save_game.
void RegisterSaveFunctions(FunctionRegistry& registry);

}  // namespace qv
