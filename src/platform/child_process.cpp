/*
 * Starts child processes with posix_spawnp from an argument list and reaps them with non-blocking
 * waitpid polls. A started pid stays a zombie until WaitForProcess or CollectEndedProcesses sees
 * it end.
 */
#include "platform/child_process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

extern char** environ;

namespace qv {

namespace {

// True when the process has ended (or is none of ours); never blocks.
bool Ended(int64_t pid) {
  int status = 0;
  pid_t r = ::waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
  // 0 means still running and EINTR is retried later; any other failure, such as a pid that is not
  // our child, counts as ended.
  return r != 0 && !(r < 0 && errno == EINTR);
}

}  // namespace

int64_t StartProcess(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return -1;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers stay valid as long as argv does; posix_spawnp's signature wants char*.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  return pid;
}

int64_t OpenWithDesktop(const std::string& target) {
  if (target.empty()) return -1;
  return StartProcess({"xdg-open", target});
}

bool WaitForProcess(int64_t pid, int millis) {
  constexpr long kSliceNanos = 5'000'000;
  // Polls about every 5 ms. With millis 12 it checks at 0, 5, 10 and 15, then gives up.
  for (int waited = 0;; waited += 5) {
    if (Ended(pid)) return true;
    if (waited >= millis) return false;
    timespec slice{0, kSliceNanos};
    ::nanosleep(&slice, nullptr);
  }
}

void CollectEndedProcesses(std::vector<int64_t>& pids) {
  pids.erase(std::remove_if(pids.begin(), pids.end(), Ended), pids.end());
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace qv
