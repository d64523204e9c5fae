/*
 * Decides from the player's stored preferences whether secure mode starts, and whether a file name
 * is refused under it. Each flag is read from the current user's preferences key and counts only
 * when stored as a number.
 */
#include "runtime/secure_mode.h"

#include <optional>
#include <string>

#include "platform/registry_store.h"
#include "runtime/game.h"

namespace qv {

namespace {

constexpr const char* kPreferencesKey = "\\Software\\Quilvane\\Version 8\\Preferences";

// A boolean preference; one stored as text is not a boolean and counts as missing.
std::optional<bool> ReadFlag(RegistryStore& registry, const char* name) {
  std::optional<RegistryValue> value = registry.Read(kRootCurrentUser, kPreferencesKey, name);
  if (!value || !value->is_real) return std::nullopt;
  return value->real != 0;
}

}  // namespace

bool SecureRefusesName(const Game& game, std::string_view name) {
  // Either slash counts as a separator: "saves/a.sav" is refused, while "a.sav" is allowed.
  // Outside secure mode nothing is refused.
  return game.runtime.secure_mode && name.find_first_of("\\/") != std::string_view::npos;
}

bool SecureModeFromPreferences(RegistryStore& registry) {
  bool secure = false;
  // A missing Warning leaves secure mode off.
  if (std::optional<bool> warning = ReadFlag(registry, "Warning")) secure = *warning;
  // A missing QuilvaneRunning keeps Warning's value, and a stored false clears it.
  if (std::optional<bool> running = ReadFlag(registry, "QuilvaneRunning")) secure = secure && *running;
  return secure;
}

}  // namespace qv
