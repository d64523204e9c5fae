#pragma once
// Where a game's library name is found on this system. A game names Windows libraries
// ("x.dll"); a Linux build of the same library is x.so or libx.so. Names compare
// ignoring case, as on the system the games were made for.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// File names tried for `name`, in order: for "x.dll" (any case) x.so, libx.so, then
// x.dll itself (a library unpacked under the name the game gave it); any other name
// as it is. A folder part stays in front of each.
std::vector<std::string> LibraryFileNames(std::string_view name);

// The absolute path of the existing file whose path below `folder` equals `relative`
// ignoring case (each part of the path compared so); "" when there is none.
std::string FindFileIgnoringCase(const std::string& folder, std::string_view relative);

// The folder part of `path` ("." when it has none); a folder is its own folder.
std::string FolderOfFile(const std::string& path);

}  // namespace qv
