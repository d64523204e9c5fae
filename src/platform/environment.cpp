/*
 * Reads environment variables and derives the per-user registry path from XDG's data directory.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace qv {

std::string EnvironmentVariable(const std::string& name) {
  // An empty name, or one containing '=', cannot name a variable, so it gives empty without
  // calling getenv.
  if (name.empty() || name.find('=') != std::string::npos) return {};
  const char* value = std::getenv(name.c_str());
  return value ? std::string(value) : std::string();
}

std::string DefaultRegistryFile() {
  // XDG counts a relative value as unset.
  std::string data_home = EnvironmentVariable("XDG_DATA_HOME");
  if (data_home.empty() || data_home[0] != '/') {
    std::string home = EnvironmentVariable("HOME");
    if (home.empty()) return {};
    data_home = home + "/.local/share";
  }
  return data_home + "/qvrun/registry.db";
}

}  // namespace qv
