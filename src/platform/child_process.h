#pragma once
// Programs a game starts. Never through a shell: the program and its arguments are
// handed over as a list, so no text of the game is ever read as shell syntax.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// Starts argv[0] (searched on PATH unless it holds a "/") with the rest as its arguments,
// in the current folder, sharing this process's environment and standard streams. The
// process id, or -1 when it could not be started.
int64_t StartProcess(const std::vector<std::string>& argv);
// Opens a document, folder or web address with the desktop's own handler (xdg-open,
// given the target as its one argument); the process id, or -1.
int64_t OpenWithDesktop(const std::string& target);
// Waits at most `millis` milliseconds; true once the process has ended (it is then
// collected). A process that is not ours counts as ended.
bool WaitForProcess(int64_t pid, int millis);
// Collects the listed processes that have ended and drops them from the list, so none
// lingers as a zombie; never waits.
void CollectEndedProcesses(std::vector<int64_t>& pids);
// A plain file this process may execute.
bool IsExecutableFile(const std::string& path);

}  // namespace qv
