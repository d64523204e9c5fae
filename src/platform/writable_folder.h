#pragma once
// Checking at start that a file can be made in a folder, so that a run does not fail late.
#include <string>

namespace qv {

// Why no file can be made in `folder`, in the system's words; "" when one can.
std::string FolderWriteProblem(const std::string& folder);

}  // namespace qv
