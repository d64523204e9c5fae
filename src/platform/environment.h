#pragma once
// What the process's environment says: the variables games ask for, and where this
// user's data lives.
#include <string>

namespace qv {

// The variable's value; empty when it is not set.
std::string EnvironmentVariable(const std::string& name);
// $XDG_DATA_HOME/qvrun/registry.db, or ~/.local/share/qvrun/registry.db when that is
// not set (or not absolute); empty when neither variable gives a home.
std::string DefaultRegistryFile();

}  // namespace qv
