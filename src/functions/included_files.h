#pragma once
// Files carried inside the game: written out at start, removed at the end, and
// exported or dropped by the game's own calls.
#include <string>
#include <string_view>

namespace qv {

struct Game;
class CDataFile;

// The file's bytes as they are stored.
std::string_view IncludedBytes(const CDataFile& file);
// The host path a file is exported to; empty when it is not exported at all.
std::string IncludedFileTarget(const Game& game, const CDataFile& file);
// Writes the file where its export settings say. Returns why secure mode refused it,
// or "" (also when there was nothing to write).
std::string ExportIncludedFile(Game& game, CDataFile& file);
// Every file, with refusals reported as errors.
void ExportAllIncludedFiles(Game& game);
// Gives the file's bytes back; it is no longer stored.
void DiscardIncludedData(CDataFile& file);
// Removes the files marked for removal, but only those this run wrote.
void RemoveIncludedFilesAtEnd(Game& game);
// The included file of that name (compared ignoring case); nullptr when none.
CDataFile* FindIncludedFile(Game& game, std::string_view name);

}  // namespace qv
