// qvpack: builds game data from a project folder.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/cstream.h"
#include "project/pack_error.h"
#include "project/pack_project.h"
#include "runner/exit_codes.h"
#include "runner/version.h"
#include "standalone.h"

namespace {

constexpr const char* kUsage =
    "Usage: qvpack PROJECT_DIR -o OUT [--standalone] [--runner PATH]\n"
    "Packs a project folder into game data for qvrun.\n"
    "\n"
    "  -o, --output OUT   the file to write\n"
    "  --standalone       write a copy of the runner with the data appended,\n"
    "                     runnable as ./OUT\n"
    "  --runner PATH      the runner to copy (default: the qvrun beside qvpack)\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "The project folder layout is described in docs/project-format.md.\n"
    "\n"
    "Exit codes: 0 packed, 1 the project failed (its error names the file and line),\n"
    "2 the command line is wrong.\n";

struct Args {
  std::string project;
  std::string output;
  std::string runner;
  bool standalone = false;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "qvpack: %s\n", message.c_str());
  return qv::kExitFailed;
}

int BadCommandLine(const std::string& message) {
  std::fprintf(stderr, "qvpack: %s\n", message.c_str());
  return qv::kExitBadCommandLine;
}

}  // namespace

int main(int argc, char** argv) {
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
    if (a == "-o" || a == "--output" || a == "--runner") {
      if (i + 1 >= argc) return BadCommandLine(a + " needs a value");
      (a == "--runner" ? args.runner : args.output) = argv[++i];
    } else if (a == "--standalone") {
      args.standalone = true;
    } else if (!a.empty() && a[0] == '-') {
      return BadCommandLine("unknown option '" + a + "' (see --help)");
    } else if (args.project.empty()) {
      args.project = a;
    } else {
      return BadCommandLine("more than one project folder given");
    }
  }
  if (args.project.empty() || args.output.empty()) {
    std::fputs(kUsage, stderr);
    return qv::kExitBadCommandLine;
  }
  try {
    std::vector<uint8_t> bytes = qv::PackProject(args.project);
    if (args.standalone) {
      std::string runner = args.runner.empty() ? qv::DefaultRunnerPath() : args.runner;
      if (runner.empty()) return Fail("no runner found beside qvpack; give one with --runner");
      bytes = qv::MakeStandalone(runner, bytes);
    }
    if (!qv::CStream(std::move(bytes)).SaveToFile(args.output)) return Fail("cannot write " + args.output);
    if (args.standalone) ::chmod(args.output.c_str(), 0755);
  } catch (const qv::PackError& e) {
    return Fail(e.what());
  } catch (const std::exception& e) {
    return Fail(args.project + ": " + e.what());
  }
  return 0;
}
