#pragma once
// Files carried inside the game: written out at start, removed at the end, and
// exported or dropped by the game's own calls.
#include <string>

namespace qv {

struct Game;
class CDataFile;

// The host path a file is exported to; empty when it is not exported at all.
std::string IncludedFileTarget(const Game& game, const CDataFile& file);
// Writes the file where its export settings say. Returns why secure mode refused it,
// or "" (also when there was nothing to write).
std::string ExportIncludedFile(Game& game, CDataFile& file);
// Every file, with refusals reported as errors.
void ExportAllIncludedFiles(Game& game);
// Removes the files marked for removal, but only those this run wrote.
void RemoveIncludedFilesAtEnd(Game& game);
// The included file of that name (compared ignoring case); nullptr when none.
CDataFile* FindIncludedFile(Game& game, const std::string& name);

}  // namespace qv
