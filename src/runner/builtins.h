#pragma once
// Connects a script engine to its game and registers every built-in function and
// constant, subsystem by subsystem, in a fixed order (function ids follow it).

namespace qv {

class ScriptEngine;
struct Game;

void RegisterBuiltins(ScriptEngine& engine, Game& game);

}  // namespace qv
