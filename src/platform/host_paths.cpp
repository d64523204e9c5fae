/*
 * Maps a game's Windows-style name onto this system. LocalSpelling rewrites the separators and
 * drops a drive letter. HostPath then repairs case one path element at a time, listing a folder
 * only where the exact spelling is missing. SameIgnoringCase, built on FoldCase, is the one
 * comparison used for those lookups.
 */
#include "platform/host_paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>

namespace qv {

namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  // lstat, so a dangling link still counts as existing.
  return ::lstat(path.c_str(), &info) == 0;
}

// The entry of `folder` that equals `name` ignoring case; of several, the first in byte
// order, so the choice does not depend on the order the system lists them in.
std::optional<std::string> FindIgnoringCase(const std::string& folder, std::string_view name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view candidate = entry->d_name;
    // The smallest match in byte order wins. With "Data" and "DATA" both matching "data", "DATA"
    // is chosen because 'A' comes before 'a'.
    if (SameIgnoringCase(candidate, name) && (!found || candidate < *found)) found = std::string(candidate);
  }
  ::closedir(dir);
  return found;
}

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

std::string LocalSpelling(std::string_view game_name) {
  std::string path(game_name);
  std::replace(path.begin(), path.end(), '\\', '/');
  // A drive is a letter and a colon as the first two characters, and only those two are dropped:
  // "C:\x" becomes "/x".
  bool drive = path.size() >= 2 && path[1] == ':' && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  if (drive) path.erase(0, 2);
  return path;
}

std::string HostPath(std::string_view game_name) {
  std::string path = LocalSpelling(game_name);
  // The common case: an exact match or an empty name returns without listing any folder.
  if (path.empty() || Exists(path)) return path;
  std::string resolved = path[0] == '/' ? "/" : "";
  size_t at = 0;
  bool found_so_far = true;
  while (at < path.size()) {
    size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    std::string_view element(path.data() + at, end - at);
    size_t next = end < path.size() ? end + 1 : end;
    // Empty elements from doubled slashes are skipped, so "a//b" resolves as "a/b".
    if (element.empty()) {
      at = next;
      continue;
    }
    // `folder` is taken before the separator is added. For a relative path the first lookup lists
    // "", which FindIgnoringCase reads as ".".
    std::string folder = resolved;
    if (!resolved.empty() && resolved.back() != '/') resolved += '/';
    // "." and ".." are kept as given. After the first element with no match in any case, later
    // elements are not looked up, since their folder cannot exist. For example, "DATA/New.txt"
    // with only "data" present gives "data/New.txt".
    if (found_so_far && element != "." && element != ".." && !Exists(resolved + std::string(element))) {
      std::optional<std::string> other = FindIgnoringCase(folder, element);
      if (other) {
        resolved += *other;
        at = next;
        continue;
      }
      found_so_far = false;
    }
    resolved += element;
    at = next;
  }
  // A trailing slash in the input is kept in the result.
  if (path.back() == '/' && resolved.back() != '/') resolved += '/';
  return resolved;
}

}  // namespace qv
