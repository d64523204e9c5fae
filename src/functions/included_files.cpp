/*
 * Writes the game's embedded files to the host as each file's export settings say, and records
 * every path this run wrote in game.exported_files. At game end it deletes only recorded paths.
 * IncludedFileTarget turns the settings into a host path. ExportIncludedFile checks secure mode,
 * writes, records and may drop the bytes. RemoveIncludedFilesAtEnd computes the target again and
 * needs it to match a recorded path.
 */
#include "functions/included_files.h"

#include <algorithm>

#include "platform/host_files.h"
#include "platform/host_paths.h"
#include "runtime/error_report.h"
#include "runtime/game.h"
#include "runtime/secure_mode.h"

namespace qv {

namespace {

// Values of CDataFile::export_kind. Any other value gets no target from IncludedFileTarget and so
// is never written.
enum ExportKind { kNoExport = 0, kToTempDir = 1, kToWorkingDir = 2, kToFolder = 3 };

// Why secure mode forbids the file's target; "" when it does not.
std::string SecureRefusal(const Game& game, const CDataFile& file) {
  if (SecureRefusesName(game, file.file_name)) return "In secure mode you cannot export a data file to " + file.file_name;
  if (game.runtime.secure_mode && file.export_kind == kToFolder)
    return "In secure mode you cannot export a data file to an indicated directory.";
  return {};
}

}  // namespace

std::string_view IncludedBytes(const CDataFile& file) {
  return {reinterpret_cast<const char*>(file.data.data()), file.data.size()};
}

std::string IncludedFileTarget(const Game& game, const CDataFile& file) {
  switch (file.export_kind) {
    case kToTempDir:
      // Without a temp directory there is no target, and the file is skipped silently.
      return game.temp.Exists() ? game.temp.Path() + "/" + LocalSpelling(file.file_name) : std::string();
    case kToWorkingDir:
      return HostPath(file.file_name);
    case kToFolder:
      // Folder and name are joined with a backslash and handed to HostPath as one name.
      return HostPath(file.export_folder + "\\" + file.file_name);
    default:
      return {};
  }
}

std::string ExportIncludedFile(Game& game, CDataFile& file) {
  if (!file.stored || file.export_kind == kNoExport) return {};
  if (std::string refusal = SecureRefusal(game, file); !refusal.empty()) return refusal;
  std::string target = IncludedFileTarget(game, file);
  if (target.empty()) return {};
  // The folder is made before the write so that the write has somewhere to go.
  if (file.export_kind == kToFolder) HostCreateDirectories(HostPath(file.export_folder));
  // An existing target is kept unless overwrite is set. Only a successful write is recorded, so
  // only those can be removed at the end.
  if ((!HostAttributes(target) || file.overwrite) && HostWriteFileAtomically(target, IncludedBytes(file)))
    game.exported_files.push_back(target);
  // The bytes are dropped even when the target was kept or the write failed.
  if (file.free_after_export) DiscardIncludedData(file);
  return {};
}

void DiscardIncludedData(CDataFile& file) {
  file.data.clear();
  file.data.shrink_to_fit();
  file.stored = false;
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
    // Files that secure mode would refuse are skipped before any target is computed.
    if (!file || !file->remove_at_game_end || !SecureRefusal(game, *file).empty()) continue;
    std::string target = IncludedFileTarget(game, *file);
    auto written = std::find(game.exported_files.begin(), game.exported_files.end(), target);
    // A path missing from exported_files was not written by this run, so a file that was already
    // there stays.
    if (target.empty() || written == game.exported_files.end()) continue;
    HostDeleteFile(target);
    // Each recorded write allows one deletion.
    game.exported_files.erase(written);
  }
}

CDataFile* FindIncludedFile(Game& game, std::string_view name) {
  for (auto& file : game.data.included_files)
    if (file && SameIgnoringCase(file->file_name, name)) return file.get();
  return nullptr;
}

}  // namespace qv
