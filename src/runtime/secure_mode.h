#pragma once
// Secure mode keeps a game inside its own folder: set once at start from the player's
// preferences, then asked by every function that writes, runs or loads something.
#include <string_view>

namespace qv {

struct Game;
class RegistryStore;

// Refused in secure mode: a name, as the game gave it, that holds a folder separator.
bool SecureRefusesName(const Game& game, std::string_view name);
// The preferences' "Warning" turns it on; a "QuilvaneRunning" of false turns it off again.
bool SecureModeFromPreferences(RegistryStore& registry);

}  // namespace qv
