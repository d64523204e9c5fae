#pragma once
// Getting a loaded game ready to run: the script engine connected to the game, and
// every piece of code compiled. Each step answers false after reporting its failure.

namespace qv {

struct Game;

bool DefineUserConstants(Game& game);
bool CompileTriggers(Game& game);
bool CompileScripts(Game& game);
bool CompileTimeLineActions(Game& game);
bool CompileObjectActions(Game& game);

}  // namespace qv
