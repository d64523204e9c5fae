#pragma once
// Where the running executable lives and where it runs; for programs and tools that
// have no Platform.
#include <string>

namespace qv {

// The full path of the running executable; empty when the system does not tell.
std::string ProgramPath();
// The process's working directory; empty when it is gone or cannot be told.
std::string WorkingDirectory();

}  // namespace qv
