// Other programs, documents and web pages; the command line and the environment.
#include <string>
#include <string_view>
#include <vector>

#include "functions/file_functions.h"
#include "functions/file_tables.h"
#include "functions/function_args.h"
#include "functions/windows_command_line.h"
#include "platform/child_process.h"
#include "platform/environment.h"
#include "platform/host_files.h"
#include "platform/host_paths.h"
#include "platform/program_path.h"
#include "runtime/game.h"

namespace qv {

namespace {

constexpr int kWaitSliceMillis = 50;

// A name that would read as an option to the program started with it.
bool LooksLikeOption(std::string_view name) { return !name.empty() && name[0] == '-'; }

// "http:", "mailto:" and the like; a drive letter ("C:") is too short to be a scheme.
bool IsWebAddress(std::string_view text) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 2) return false;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(text[0])) return false;
  for (size_t i = 1; i < colon; ++i) {
    char c = text[i];
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// A host path that no program can take for an option, and that is not searched on PATH.
std::string Explicit(const std::string& path) { return path.find('/') == std::string::npos ? "./" + path : path; }

// The program a game names: a file it can reach (through the path layer, the current
// folder included) or else a name searched on PATH.
std::string ProgramFile(const std::string& name) {
  std::string path = HostPath(name);
  if (HostFileExists(path)) return Explicit(path);
  return name.find_first_of("\\/") == std::string::npos ? name : path;
}

// Reports and returns false when secure mode forbids starting `program`.
bool MayStart(Game& game, CallContext& call, const std::string& program) {
  if (game.runtime.secure_mode) {
    ReportFunctionError(call, "In Secure mode you cannot execute program " + program);
    return false;
  }
  return true;
}

void ExecuteProgram(CallContext& call) {
  WithFiles(call, [&](Game& game, FileTables& files) {
    std::string program(StringArg(call, 0));
    if (!MayStart(game, call, program)) return;
    std::vector<std::string> argv = SplitWindowsCommandLine(program + " " + std::string(StringArg(call, 1)));
    if (argv.empty() || LooksLikeOption(argv[0])) return ReportFunctionError(call, "Cannot execute " + program);
    argv[0] = ProgramFile(argv[0]);
    CollectEndedProcesses(files.programs);
    int64_t pid = StartProcess(argv);
    if (pid < 0) return ReportFunctionError(call, "Cannot execute " + program);
    if (!TruthArg(call, 2)) {
      files.programs.push_back(pid);
      return;
    }
    // The window keeps receiving its messages while the game waits.
    while (!WaitForProcess(pid, kWaitSliceMillis)) game.platform.PumpEvents();
  });
}

// Opens a web address, or a document or folder the game names, with the desktop's
// handler; a program file is started with the arguments. -1 when nothing started.
int64_t OpenTarget(const std::string& target, std::string_view arguments) {
  if (IsWebAddress(target)) return OpenWithDesktop(target);
  std::string path = HostPath(target);
  if (IsExecutableFile(path)) {
    std::vector<std::string> argv{Explicit(path)};
    for (std::string& a : SplitWindowsArguments(arguments)) argv.push_back(std::move(a));
    return StartProcess(argv);
  }
  if (HostAttributes(path)) return OpenWithDesktop(Explicit(path));
  return -1;
}

void ExecuteShell(CallContext& call) {
  WithFiles(call, [&](Game& game, FileTables& files) {
    std::string program(StringArg(call, 0));
    if (!MayStart(game, call, program)) return;
    CollectEndedProcesses(files.programs);
    int64_t pid = LooksLikeOption(program) ? -1 : OpenTarget(program, StringArg(call, 1));
    if (pid < 0) return ReportFunctionError(call, "Cannot execute " + program);
    files.programs.push_back(pid);
  });
}

void ParameterCount(CallContext& call) {
  if (call.game) call.result.SetReal(double(call.game->options.parameters.size()));
}

// Parameter 0 is the program's full path: the game file, or qvrun running code alone.
void ParameterString(CallContext& call) {
  call.result.SetString("");
  Game* game = call.game;
  if (!game) return;
  int64_t n = 0;
  if (!TryRoundToInt64(RealArg(call, 0), n)) return;
  const std::vector<std::string>& parameters = game->options.parameters;
  if (n == 0) {
    std::string path = game->executable.empty() ? ProgramPath() : game->executable;
    if (!path.empty() && path[0] != '/') path = WorkingDirectory() + "/" + path;
    call.result.SetString(path);
  } else if (n > 0 && uint64_t(n) <= parameters.size()) {
    call.result.SetString(parameters[size_t(n - 1)]);
  }
}

void EnvironmentGetVariable(CallContext& call) {
  call.result.SetString(EnvironmentVariable(std::string(StringArg(call, 0))));
}

constexpr FunctionSpec kProgramFunctions[] = {
    {"execute_program", 3, ExecuteProgram},
    {"execute_shell", 2, ExecuteShell},
    {"parameter_count", 0, ParameterCount},
    {"parameter_string", 1, ParameterString},
    {"environment_get_variable", 1, EnvironmentGetVariable},
};

}  // namespace

void RegisterProgramFunctions(FunctionRegistry& registry) { registry.RegisterTable(kProgramFunctions); }

}  // namespace qv
