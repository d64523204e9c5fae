// The game's own calls on its included files.
#include <string>

#include "functions/file_functions.h"
#include "functions/file_tables.h"
#include "functions/function_args.h"
#include "functions/included_files.h"
#include "platform/host_files.h"
#include "platform/host_paths.h"
#include "resources/data_file.h"
#include "runtime/game.h"

namespace qv {

namespace {

// Calls body(game, file) for the included file named by argument 0, or reports `unknown`.
template <class F>
void WithIncludedFile(CallContext& call, const char* unknown, F body) {
  // Without a game nothing happens and nothing is reported. The file tables are made if needed but
  // not used here.
  WithFiles(call, [&](Game& game, FileTables&) {
    CDataFile* file = FindIncludedFile(game, StringArg(call, 0));
    // The report ends the call, so body only ever gets a file that was found. Names match ignoring
    // case.
    if (!file) return ReportFunctionError(call, unknown);
    body(game, *file);
  });
}

void ExportIncludeFile(CallContext& call) {
  WithIncludedFile(call, "Trying to export non-existing file.", [&](Game& game, CDataFile& file) {
    // Only a secure-mode refusal comes back non-empty. Skipped exports and failed writes stay
    // silent.
    std::string refusal = ExportIncludedFile(game, file);
    if (!refusal.empty()) ReportFunctionError(call, refusal);
  });
}

void ExportIncludeFileLocation(CallContext& call) {
  WithIncludedFile(call, "Trying to export non-existing file.", [&](Game& game, CDataFile& file) {
    // Secure mode refuses every explicit location here, while ExportIncludedFile refuses only some
    // targets.
    if (game.runtime.secure_mode) return ReportFunctionError(call, "In secure mode you cannot export a file to a location.");
    // A file whose bytes were discarded writes nothing, silently. The path written below is not
    // added to game.exported_files, so RemoveIncludedFilesAtEnd never deletes it. An existing file
    // there is replaced whatever the overwrite setting says.
    if (!file.stored) return;
    HostWriteFileAtomically(HostPath(StringArg(call, 1)), IncludedBytes(file));
  });
}

void DiscardIncludeFile(CallContext& call) {
  // After this, any export of the file writes nothing, since stored is false.
  WithIncludedFile(call, "Trying to discard non-existing file.",
                   [](Game&, CDataFile& file) { DiscardIncludedData(file); });
}

constexpr FunctionSpec kIncludedFileFunctions[] = {
    {"export_include_file", 1, ExportIncludeFile},
    {"export_include_file_location", 2, ExportIncludeFileLocation},
    {"discard_include_file", 1, DiscardIncludeFile},
};

}  // namespace

void RegisterIncludedFileFunctions(FunctionRegistry& registry) { registry.RegisterTable(kIncludedFileFunctions); }

}  // namespace qv
