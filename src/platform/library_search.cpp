#include "platform/library_search.h"

#include <filesystem>
#include <system_error>

namespace qv {

namespace fs = std::filesystem;

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// The entry of `folder` named `part` ignoring case; the exact name wins over others.
std::string EntryIgnoringCase(const std::string& folder, const std::string& part) {
  std::error_code ec;
  if (fs::exists(fs::path(folder) / part, ec)) return part;
  std::string found;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (EqualIgnoringCase(entry, part) && (found.empty() || entry < found)) found = entry;
  }
  return found;
}

}  // namespace

std::vector<std::string> LibraryFileNames(std::string_view name) {
  const size_t slash = name.find_last_of('/');
  const std::string folder(slash == std::string_view::npos ? std::string_view() : name.substr(0, slash + 1));
  const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
  if (file.size() <= 4 || !EqualIgnoringCase(file.substr(file.size() - 4), ".dll")) return {std::string(name)};
  const std::string stem(file.substr(0, file.size() - 4));
  return {folder + stem + ".so", folder + "lib" + stem + ".so", std::string(name)};
}

std::string FindFileIgnoringCase(const std::string& folder, std::string_view relative) {
  std::string path = folder;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string part(relative.substr(start, end - start));
    start = end + 1;
    if (part.empty()) continue;
    std::string entry = EntryIgnoringCase(path, part);
    if (entry.empty()) return {};
    path += "/" + entry;
  }
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return {};
  // Absolute, so that no loader takes it for a name to search the system for.
  fs::path absolute = fs::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

std::string FolderOfFile(const std::string& path) {
  std::error_code ec;
  if (path.empty()) return ".";
  if (fs::is_directory(path, ec)) return path;
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

}  // namespace qv
