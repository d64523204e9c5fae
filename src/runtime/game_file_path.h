#pragma once
// Where a file named by the game lives on this system. Plain for now: the name is used
// as given, relative to the working directory.
#include <string>
#include <string_view>

namespace qv {

inline std::string GameFilePath(std::string_view name) { return std::string(name); }

}  // namespace qv
