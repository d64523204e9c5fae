#include "platform/library_search.h"

#include <filesystem>
#include <system_error>

#include "platform/host_paths.h"

namespace qv {

namespace fs = std::filesystem;

std::vector<std::string> LibraryFileNames(std::string_view name) {
  const size_t slash = name.find_last_of('/');
  const std::string folder(slash == std::string_view::npos ? std::string_view() : name.substr(0, slash + 1));
  const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
  if (file.size() <= 4 || !SameIgnoringCase(file.substr(file.size() - 4), ".dll")) return {std::string(name)};
  const std::string stem(file.substr(0, file.size() - 4));
  return {folder + stem + ".so", folder + "lib" + stem + ".so", std::string(name)};
}

std::string FindFileIgnoringCase(const std::string& folder, std::string_view relative) {
  // HostPath looks each element up ignoring case where the exact one is missing.
  const std::string path = HostPath(folder + "/" + std::string(relative));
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
