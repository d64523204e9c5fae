#include "runtime/secure_mode.h"

#include <optional>
#include <string>

#include "platform/registry_store.h"
#include "runtime/error_report.h"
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

void RunExtensionFunctions(Game& game, bool at_end) {
  for (const CExtensionPackage& package : game.data.extension_packages) {
    for (const CExtensionFile& file : package.files) {
      const std::string& name = at_end ? file.finalization_function : file.initialization_function;
      if (name.empty()) continue;
      if (game.runtime.secure_mode) {
        ReportError(game, "In secure mode you cannot use extension packages.", true);
        return;
      }
      bool found = false;
      for (const CExtensionFunction& function : file.functions) found = found || function.name == name;
      if (!found) {
        ReportError(game,
                    (at_end ? "Could not locate finalization function " : "Could not locate initialization function ") +
                        name,
                    true);
        return;
      }
      // Calling the function comes with the extension functions themselves.
    }
  }
}

}  // namespace

bool SecureRefusesName(const Game& game, std::string_view name) {
  return game.runtime.secure_mode && name.find_first_of("\\/") != std::string_view::npos;
}

bool SecureModeFromPreferences(RegistryStore& registry) {
  bool secure = false;
  if (std::optional<bool> warning = ReadFlag(registry, "Warning")) secure = *warning;
  if (std::optional<bool> running = ReadFlag(registry, "QuilvaneRunning")) secure = secure && *running;
  return secure;
}

void RunExtensionStartFunctions(Game& game) { RunExtensionFunctions(game, false); }
void RunExtensionEndFunctions(Game& game) { RunExtensionFunctions(game, true); }

}  // namespace qv
