#pragma once
// Reading a game: find the data in the game file, check the header, read settings and
// every resource section. Failures show their message and return false.
#include <string>

namespace qv {

class CStream;
struct Game;

bool OpenGameData(Game& game);
bool ReadGameData(Game& game, CStream& file);
bool ReadResources(Game& game, CStream& file);

// Shows a start-up message in a box captioned with the game's title, and on standard error.
void ShowStartUpMessage(Game& game, const std::string& text);

}  // namespace qv
