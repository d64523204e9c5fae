/*
 * Lists a folder's entries and tests paths with std::filesystem, using error codes so that
 * failures come back as empty results or false instead of exceptions.
 */
#include "platform/folder_listing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace qv {

namespace fs = std::filesystem;

std::vector<ListedEntry> ListFolder(const std::string& folder) {
  std::vector<ListedEntry> entries;
  std::error_code error;
  fs::directory_iterator it(fs::path(folder), fs::directory_options::skip_permission_denied, error);
  // A failure while advancing ends the loop; the entries already read are still sorted and
  // returned.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code kind_error;
    // When the entry's kind cannot be read, is_directory gives false and the entry counts as a
    // file.
    entries.push_back({std::move(name), it->is_directory(kind_error)});
  }
  std::sort(entries.begin(), entries.end(), [](const ListedEntry& a, const ListedEntry& b) {
    if (a.folder != b.folder) return a.folder;
    // Names compare byte by byte, so "Zeta" sorts before "alpha".
    return a.name < b.name;
  });
  return entries;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(fs::path(path), error);
}

bool IsFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_regular_file(fs::path(path), error);
}

}  // namespace qv
