// qvpack: builds game data from a project folder.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/cstream.h"
#include "project/pack_error.h"
#include "project/project.h"
#include "resources/game_file_writer.h"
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
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "  new DIR            write a small working project to start from\n"
    "  info GAME          print what a game file holds\n"
    "  unpack GAME -o DIR turn a game file back into a project folder\n"
    "  (a project folder named new, info or unpack is given as ./new)\n"
    "\n"
    "The project folder layout is described in docs/project-format.md.\n";

struct Args {
  std::string project;
  std::string output;
  std::string runner;
  bool standalone = false;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "qvpack: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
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
    if (a == "-o" || a == "--output" || a == "--runner") {
      if (i + 1 >= argc) return Fail(a + " needs a value");
      (a == "--runner" ? args.runner : args.output) = argv[++i];
    } else if (a == "--standalone") {
      args.standalone = true;
    } else if (!a.empty() && a[0] == '-') {
      return Fail("unknown option '" + a + "' (see --help)");
    } else if (args.project.empty()) {
      args.project = a;
    } else {
      return Fail("more than one project folder given");
    }
  }
  if (args.project.empty() || args.output.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    qv::Project project = qv::LoadProject(args.project);
    qv::CStream data;
    qv::GameWriteOptions options;
    options.debug_mode = project.debug_mode;
    options.cipher_seed = uint32_t(project.data.game_id) * 2654435761u + 1u;
    qv::WriteGameData(data, project.data, options);
    std::vector<uint8_t> bytes = data.TakeBytes();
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
