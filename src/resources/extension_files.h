#pragma once
// Puts the stored files of an extension package into its folder under the
// temporary folder, where DLLs are loaded from.
#include <string>

namespace qv {

struct CExtensionPackage;

// temp_dir + "/" + folder name, with the stored backslashes turned into slashes.
std::string ExtensionPackageDirectory(const std::string& temp_dir, const std::string& folder_name);

// Creates the package folder with its parents and writes every DLL and other file.
// False when a name is unsafe or a folder or file cannot be written.
bool WriteExtensionPackageFiles(const CExtensionPackage& package, const std::string& temp_dir);

}  // namespace qv
