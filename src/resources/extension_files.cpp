/*
 * Writes the stored DLL and other files of an extension package into its folder under the
 * temporary folder. The folder name is checked, then the folder is created with its parents. Each
 * file is checked and saved in turn, and the first failure returns false; files already saved stay
 * on disk. Script and not-stored files are skipped.
 */
#include "resources/extension_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/cstream.h"
#include "resources/extension_package.h"
#include "resources/safe_names.h"

namespace qv {

std::string ExtensionPackageDirectory(const std::string& temp_dir, const std::string& folder_name) {
  std::string folder = folder_name;
  // Stored names use backslashes, which become slashes; "a\b" under "/tmp" gives "/tmp/a/b".
  std::replace(folder.begin(), folder.end(), '\\', '/');
  return temp_dir + "/" + folder;
}

bool WriteExtensionPackageFiles(const CExtensionPackage& package, const std::string& temp_dir) {
  if (!IsSafeRelativeName(package.folder_name, true)) return false;
  const std::string dir = ExtensionPackageDirectory(temp_dir, package.folder_name);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A failed creation, or a path that exists but is not a folder, stops the writing.
  if (ec || !std::filesystem::is_directory(dir, ec)) return false;
  for (const CExtensionFile& file : package.files) {
    if (file.kind != kExtensionDll && file.kind != kExtensionOther) continue;
    if (!IsSafeRelativeName(file.file_name, false)) return false;
    if (!CStream(file.content).SaveToFile(dir + "/" + file.file_name)) return false;
  }
  return true;
}

}  // namespace qv
