#pragma once
// Connects a script engine to its game and registers every built-in function and
// constant, subsystem by subsystem, in a fixed order (function ids follow it).
#include <cstddef>
#include <vector>

namespace qv {

class ScriptEngine;
struct Game;

// One run of registrations by one subsystem: the functions, variables and constants it
// added end at these counts (each run starts where the one before it ended).
struct BuiltinSubsystem {
  const char* name;
  size_t functions_end;
  size_t variables_end;
  size_t constants_end;
};

// Returns the runs in registration order; the first is what the engine held already
// (its core constants and argument variables), named "script".
std::vector<BuiltinSubsystem> RegisterBuiltins(ScriptEngine& engine, Game& game);
// Registers the built-ins and connects the engine to the game's instances, resource
// names, error reporting and settings.
void ConnectScriptEngine(Game& game);

}  // namespace qv
