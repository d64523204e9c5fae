#pragma once
// Files, folders, ini files, the registry, included files and other programs: one
// registration per group, called in this order so the function ids stay the same.

namespace qv {

class FunctionRegistry;

// file_bin_*, file_text_* and the implicit text file's file_open_* to file_writeln.
void RegisterOpenFileFunctions(FunctionRegistry& registry);
// file_exists to directory_create, file_find_*, file_attributes, filename_*, disk_*.
void RegisterFileSystemFunctions(FunctionRegistry& registry);
// export_include_file, export_include_file_location, discard_include_file.
void RegisterIncludedFileFunctions(FunctionRegistry& registry);
// execute_program, execute_shell, parameter_*, environment_get_variable.
void RegisterProgramFunctions(FunctionRegistry& registry);
// registry_*.
void RegisterRegistryFunctions(FunctionRegistry& registry);
// ini_*.
void RegisterIniFunctions(FunctionRegistry& registry);

inline void RegisterFileLibrary(FunctionRegistry& registry) {
  RegisterOpenFileFunctions(registry);
  RegisterFileSystemFunctions(registry);
  RegisterIncludedFileFunctions(registry);
  RegisterProgramFunctions(registry);
  RegisterRegistryFunctions(registry);
  RegisterIniFunctions(registry);
}

}  // namespace qv
