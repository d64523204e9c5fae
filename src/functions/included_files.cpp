#include "functions/included_files.h"

#include <algorithm>

#include "platform/host_files.h"
#include "platform/host_paths.h"
#include "runtime/error_report.h"
#include "runtime/game.h"
#include "runtime/secure_mode.h"

namespace qv {

namespace {

enum ExportKind { kNoExport = 0, kToTempDir = 1, kToWorkingDir = 2, kToFolder = 3 };

}  // namespace

std::string IncludedFileTarget(const Game& game, const CDataFile& file) {
  switch (file.export_kind) {
    case kToTempDir:
      return game.temp.Exists() ? game.temp.Path() + "/" + LocalSpelling(file.file_name) : std::string();
    case kToWorkingDir:
      return HostPath(file.file_name);
    case kToFolder:
      return HostPath(file.export_folder + "\\" + file.file_name);
    default:
      return {};
  }
}

std::string ExportIncludedFile(Game& game, CDataFile& file) {
  if (!file.stored || file.export_kind == kNoExport) return {};
  if (SecureRefusesName(game, file.file_name)) return "In secure mode you cannot export a data file to " + file.file_name;
  if (game.runtime.secure_mode && file.export_kind == kToFolder)
    return "In secure mode you cannot export a data file to an indicated directory.";
  std::string target = IncludedFileTarget(game, file);
  if (target.empty()) return {};
  if (file.export_kind == kToFolder) HostCreateDirectories(HostPath(file.export_folder));
  if (!HostAttributes(target) || file.overwrite) {
    std::string_view bytes(reinterpret_cast<const char*>(file.data.data()), file.data.size());
    if (HostWriteFileAtomically(target, bytes)) game.exported_files.push_back(target);
  }
  if (file.free_after_export) {
    file.data.clear();
    file.data.shrink_to_fit();
    file.stored = false;
  }
  return {};
}

void ExportAllIncludedFiles(Game& game) {
  for (auto& file : game.data.included_files) {
    if (!file) continue;
    std::string refusal = ExportIncludedFile(game, *file);
    if (!refusal.empty()) ReportError(game, refusal, false);
  }
}

void RemoveIncludedFilesAtEnd(Game& game) {
  for (const auto& file : game.data.included_files) {
    if (!file || !file->remove_at_game_end || SecureRefusesName(game, file->file_name)) continue;
    if (game.runtime.secure_mode && file->export_kind == kToFolder) continue;
    std::string target = IncludedFileTarget(game, *file);
    auto written = std::find(game.exported_files.begin(), game.exported_files.end(), target);
    if (target.empty() || written == game.exported_files.end()) continue;
    HostDeleteFile(target);
    game.exported_files.erase(written);
  }
}

CDataFile* FindIncludedFile(Game& game, const std::string& name) {
  for (auto& file : game.data.included_files)
    if (file && SameIgnoringCase(file->file_name, name)) return file.get();
  return nullptr;
}

}  // namespace qv
