#pragma once
// Where the running executable lives; for programs and tools that have no Platform.
#include <string>

namespace qv {

// The full path of the running executable; empty when the system does not tell.
std::string ProgramPath();

}  // namespace qv
