#include "runtime/game_file_names.h"

#include <algorithm>

#include "runtime/error_report.h"
#include "runtime/game.h"

namespace qv {

std::optional<std::string> GameFilePath(Game& game, std::string_view name, FileUse use) {
  if (use == FileUse::kWrite && game.runtime.secure_mode && name.find_first_of("\\/") != std::string_view::npos) {
    ReportRuntimeError(game, "In secure mode you cannot write file " + std::string(name), false);
    return std::nullopt;
  }
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace qv
