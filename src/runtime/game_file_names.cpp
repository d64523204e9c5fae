/*
 * Turns a file name given by the game into a host path, refusing writes that secure mode rejects
 * with a non-fatal error before any path is made.
 */
#include "runtime/game_file_names.h"

#include "platform/host_paths.h"
#include "runtime/error_report.h"
#include "runtime/game.h"
#include "runtime/secure_mode.h"

namespace qv {

std::optional<std::string> GameFilePath(Game& game, std::string_view name, FileUse use) {
  if (use == FileUse::kWrite && SecureRefusesName(game, name)) {
    ReportRuntimeError(game, "In secure mode you cannot write file " + std::string(name), false);
    return std::nullopt;
  }
  return HostPath(name);
}

}  // namespace qv
