/*
 * Writes the game's included files to disk and deletes them again at the end. IncludedFileTarget
 * turns a file's export kind and stored names into a path. ExportIncludedFile writes to that path
 * and records it in game.exported_files. RemoveIncludedFilesAtEnd checks that list, so it deletes
 * only what this run wrote.
 */
#include "runner/included_files.h"

#include <algorithm>
#include <filesystem>

#include "base/cstream.h"
#include "runtime/game.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

// Game files come from Windows: their folder separators are backslashes.
std::string LocalPath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

enum ExportKind { kNoExport = 0, kToTempDir = 1, kToWorkingDir = 2, kToFolder = 3 };

}  // namespace

std::string IncludedFileTarget(const Game& game, const CDataFile& file) {
  switch (file.export_kind) {
    case kToTempDir:
      // Export to the temp directory gives no target when that directory does not exist, which
      // makes ExportIncludedFile skip the file.
      return game.temp.Exists() ? game.temp.Path() + "/" + LocalPath(file.file_name) : std::string();
    case kToWorkingDir:
      return LocalPath(file.file_name);
    case kToFolder:
      return LocalPath(file.export_folder) + "/" + LocalPath(file.file_name);
    default:
      return {};
  }
}

bool ExportIncludedFile(Game& game, CDataFile& file) {
  if (!file.stored || file.export_kind == kNoExport) return false;
  std::string target = IncludedFileTarget(game, file);
  if (target.empty()) return false;
  std::error_code ec;
  if (file.export_kind == kToFolder) fs::create_directories(LocalPath(file.export_folder), ec);
  bool written = false;
  // An existing file is kept unless overwrite is set; either way, free_after_export below still
  // drops the data.
  if (!fs::exists(target, ec) || file.overwrite) {
    written = CStream(file.data).SaveToFile(target);
    if (written) game.exported_files.push_back(target);
  }
  if (file.free_after_export) {
    file.data.clear();
    file.data.shrink_to_fit();
    file.stored = false;
  }
  return written;
}

void ExportAllIncludedFiles(Game& game) {
  for (auto& file : game.data.included_files)
    if (file) ExportIncludedFile(game, *file);
}

void RemoveIncludedFilesAtEnd(Game& game) {
  for (const auto& file : game.data.included_files) {
    if (!file || !file->remove_at_game_end) continue;
    std::string target = IncludedFileTarget(game, *file);
    auto written = std::find(game.exported_files.begin(), game.exported_files.end(), target);
    if (target.empty() || written == game.exported_files.end()) continue;
    std::error_code ec;
    fs::remove(target, ec);
    // Erasing the record means a second call will not try to remove the same path again.
    game.exported_files.erase(written);
  }
}

}  // namespace qv
