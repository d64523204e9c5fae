#pragma once
// The one place where a file name given by a game at run time (sprite_add, sprite_save,
// ...) becomes a path to open, so that the rules of the game's files (secure mode, the
// game's folders) apply to all of them alike.
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct Game;

enum class FileUse { kRead, kWrite };

// The path to open, through the path layer (host_paths.h). In secure mode a file written to a
// name with a folder part is refused with the files' own non-fatal error.
std::optional<std::string> GameFilePath(Game& game, std::string_view name, FileUse use);

}  // namespace qv
