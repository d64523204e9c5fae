#pragma once
// Files carried inside the game: written out at start, removed at the end.
#include <string>

namespace qv {

struct Game;
class CDataFile;

// The path a file is exported to; empty when it is not exported at all.
std::string IncludedFileTarget(const Game& game, const CDataFile& file);
bool ExportIncludedFile(Game& game, CDataFile& file);
void ExportAllIncludedFiles(Game& game);
// Removes the files marked for removal, but only those this run wrote.
void RemoveIncludedFilesAtEnd(Game& game);

}  // namespace qv
