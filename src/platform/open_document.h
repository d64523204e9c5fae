#pragma once
// Opening a web page or document in the desktop's program for it.
#include <string>

namespace qv {

// Starts `xdg-open` with the target as its one argument (never through a shell) and
// does not wait for it. False when the target is empty or starts with '-' (it would
// read as an option) or the program cannot be started.
bool OpenDocumentWithDesktop(const std::string& target);

}  // namespace qv
