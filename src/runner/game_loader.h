#pragma once
// Reading a game: find the data in the game file, check the header, read settings and
// every resource section. Failures show their message and return false.
#include <string>

namespace qv {

class CStream;
struct Game;
class LoadForm;

// The loading window shows the progress of each step. The data comes from the game
// file (game.executable), or from `file`: a whole game file already in memory.
bool OpenGameData(Game& game, LoadForm& load_form);
bool OpenGameData(Game& game, CStream& file, LoadForm& load_form);
// Whether `file` holds game data where the runner looks for it.
bool HasGameData(CStream& file);
bool ReadGameData(Game& game, CStream& file, LoadForm& load_form);
bool ReadResources(Game& game, CStream& file, LoadForm& load_form);

// Shows a start-up message in a box captioned with the game's title, and on standard error.
void ShowStartUpMessage(Game& game, const std::string& text);

}  // namespace qv
