#pragma once
// Connects a script engine to its game and registers every built-in function and
// constant, subsystem by subsystem, in a fixed order (function ids follow it).

namespace qv {

class ScriptEngine;
struct Game;

void RegisterBuiltins(ScriptEngine& engine, Game& game);
// Registers the built-ins and connects the engine to the game's instances, resource
// names, error reporting and settings.
void ConnectScriptEngine(Game& game);

}  // namespace qv
