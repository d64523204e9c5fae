#pragma once
// What a folder holds, for the file and folder choosers. Names and paths are the file
// system's own bytes.
#include <string>
#include <vector>

namespace qv {

struct ListedEntry {
  std::string name;
  bool folder = false;
};

// Folders first, then files, each by name; hidden entries (a leading ".") left out.
// Empty when the folder cannot be read.
std::vector<ListedEntry> ListFolder(const std::string& folder);
bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);

}  // namespace qv
