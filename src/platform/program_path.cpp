/*
 * Both functions use the error-code overloads of std::filesystem, so a failure gives an empty
 * string instead of an exception.
 */
#include "platform/program_path.h"

#include <filesystem>

namespace qv {

std::string ProgramPath() {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : path.string();
}

std::string WorkingDirectory() {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::current_path(ec);
  return ec ? std::string() : path.string();
}

}  // namespace qv
