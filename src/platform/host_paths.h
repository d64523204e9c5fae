#pragma once
// Every file a game names goes through here: games written on Windows name files with
// backslashes, drive letters and any mix of case, and the files they ship with were
// often renamed by archivers and unpackers along the way.
#include <string>
#include <string_view>

namespace qv {

// The name as this system spells it: "\" becomes "/" and a drive prefix ("C:") is
// dropped, so "C:data\x" is relative and "C:\x" absolute. Looks at no file.
std::string LocalSpelling(std::string_view game_name);

// LocalSpelling, then, when that does not exist, each element of the path is looked up
// again ignoring (ASCII) case; the elements from the first one found in no spelling on
// are kept as given, so a file about to be created lands in the right folder.
std::string HostPath(std::string_view game_name);

// ASCII case folding, the comparison Windows makes of file and registry names.
inline char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
bool SameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace qv
