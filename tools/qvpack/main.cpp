// qvpack: builds game data from a project folder.
#include <cstdio>
#include <string>

#include "base/cstream.h"
#include "project/pack_error.h"
#include "project/pack_output.h"
#include "project/pack_project.h"
#include "project/project.h"
#include "runner/exit_codes.h"
#include "runner/version.h"
#include "commands.h"
#include "standalone.h"

namespace {

constexpr const char* kUsage =
    "Usage: qvpack PROJECT_DIR -o OUT [--standalone] [--runner PATH]\n"
    "       qvpack new DIR | info GAME | unpack GAME -o DIR\n"
    "Packs a project folder into game data for qvrun.\n"
    "\n"
    "  -o, --output OUT   the file to write\n"
    "  --standalone       write a copy of the runner with the data appended,\n"
    "                     runnable as ./OUT\n"
    "  --runner PATH      the runner to copy (default: the qvrun beside qvpack)\n"
    "  --no-code-check    pack code that does not compile (to see how the runner\n"
    "                     reports it)\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "  new DIR            write a small working project to start from\n"
    "  info GAME          print what a game file holds\n"
    "  unpack GAME -o DIR turn a game file back into a project folder\n"
    "  (a project folder named new, info or unpack is given as ./new)\n"
    "\n"
    "The project folder layout is described in docs/project-format.md.\n"
    "Exit status: 0 packed, 1 the project failed (every problem is listed as\n"
    "FILE:LINE: message), 2 bad command line.\n";

// Filled from the command line. check_code is turned off by --no-code-check and reaches
// PackProject through LoadOptions.
struct Args {
  std::string project;
  std::string output;
  std::string runner;
  bool standalone = false;
  bool check_code = true;
};

constexpr int kProjectFailed = qv::kExitFailed;
constexpr int kBadCommandLine = qv::kExitBadCommandLine;

// Prints one qvpack-prefixed line to stderr and returns code, which is kProjectFailed unless
// another is given.
int Fail(const std::string& message, int code = kProjectFailed) {
  std::fprintf(stderr, "qvpack: %s\n", message.c_str());
  return code;
}

// One located problem a line, as compilers print them, then what it means.
int FailProject(const std::string& lines) {
  std::fprintf(stderr, "%s\nqvpack: nothing written\n", lines.c_str());
  return kProjectFailed;
}

}  // namespace

int main(int argc, char** argv) {
  // Subcommands are matched only as the first argument and receive the arguments after it. A
  // project folder with one of these names must be written as ./new and so on.
  if (argc >= 2) {
    const std::string command = argv[1];
    if (command == "new") return qv::NewCommand(argc - 2, argv + 2);
    if (command == "info") return qv::InfoCommand(argc - 2, argv + 2);
    if (command == "unpack") return qv::UnpackCommand(argc - 2, argv + 2);
  }
  Args args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("qvpack %s\n", qv::VersionString());
      return 0;
    }
    // -o, --output and --runner share the same value handling, and repeating one keeps its last
    // value.
    if (a == "-o" || a == "--output" || a == "--runner") {
      if (i + 1 >= argc) return Fail(a + " needs a value", kBadCommandLine);
      (a == "--runner" ? args.runner : args.output) = argv[++i];
    } else if (a == "--standalone") {
      args.standalone = true;
    } else if (a == "--no-code-check") {
      args.check_code = false;
    } else if (!a.empty() && a[0] == '-') {
      return Fail("unknown option '" + a + "' (see --help)", kBadCommandLine);
    } else if (args.project.empty()) {
      args.project = a;
    } else {
      return Fail("more than one project folder given", kBadCommandLine);
    }
  }
  if (args.project.empty() || args.output.empty()) {
    std::fputs(kUsage, stderr);
    return kBadCommandLine;
  }
  // All command-line checks come before packing: first --runner against --standalone, then the
  // output path against the project, then the runner if one was given. Each failure exits with
  // kBadCommandLine.
  if (!args.runner.empty() && !args.standalone) return Fail("--runner is for --standalone games", kBadCommandLine);
  std::string problem = qv::OutputProblem(args.project, args.output);
  if (problem.empty() && !args.runner.empty()) problem = qv::RunnerProblem(args.runner);
  if (!problem.empty()) return Fail(problem, kBadCommandLine);
  try {
    std::vector<std::string> warnings;
    // Warnings are printed as soon as packing succeeds, even if a later step fails.
    std::vector<uint8_t> bytes = qv::PackProject(args.project, qv::LoadOptions{args.check_code}, &warnings);
    for (const std::string& warning : warnings) std::fprintf(stderr, "%s\n", warning.c_str());
    if (args.standalone) {
      // The default runner is looked up only here, after packing, so a missing one is reported
      // with kProjectFailed rather than as a bad command line.
      std::string runner = args.runner.empty() ? qv::DefaultRunnerPath() : args.runner;
      if (runner.empty()) return Fail("no runner found beside qvpack; give one with --runner");
      bytes = qv::MakeStandalone(runner, bytes);
    }
    // WriteOutput is the only step that writes, so a PackError caught below means nothing was
    // written, as FailProject says.
    if (std::string error = qv::WriteOutput(args.output, bytes, args.standalone); !error.empty()) return Fail(error);
  } catch (const qv::PackError& e) {
    return FailProject(e.what());
  } catch (const std::exception& e) {
    return Fail(args.project + ": " + e.what());
  }
  return 0;
}
