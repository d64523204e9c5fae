#pragma once
// Names from game data that become parts of paths under the temporary folder.
#include <string_view>

namespace qv {

// True when `name` stays inside whatever folder it is appended to: not absolute
// (no leading separator, no drive such as "C:"), no NUL, and no ".." component;
// '/' and '\\' both count as separators. With allow_separators false the name must
// be a single plain file name: non-empty, no separator at all, not "." or "..".
// With allow_separators true an empty name (the folder itself) is accepted.
bool IsSafeRelativeName(std::string_view name, bool allow_separators);

}  // namespace qv
