// qvpack unpack GAME -o DIR: a game file back into a project folder.
#include <cstdio>
#include <string>

#include "commands.h"
#include "project/game_file_reader.h"
#include "project/pack_error.h"
#include "project/project_writer.h"

namespace qv {

namespace {

// Printed to stdout on --help, and to stderr when GAME or DIR is missing.
constexpr const char* kUnpackUsage =
    "Usage: qvpack unpack GAME -o DIR\n"
    "Writes the game file GAME (a bare data file, a standalone game, or a game built for\n"
    "Windows) as a project folder DIR, which must be new or empty. Packing DIR again\n"
    "gives a game that loads the same; what the folder cannot say exactly is listed as\n"
    "a warning. The folder layout is described in docs/project-format.md.\n";

}  // namespace

// argv starts after the word unpack. -o may come before or after GAME, and a repeated -o keeps the
// last value. Both GAME and DIR are required, else the exit status is 2.
int UnpackCommand(int argc, char** argv) {
  std::string game, dir;
  for (int i = 0; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUnpackUsage, stdout);
      return 0;
    }
    if (a == "-o" || a == "--output") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "qvpack: %s needs a value\n", a.c_str());
        return 2;
      }
      dir = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "qvpack: unknown option '%s' (see qvpack unpack --help)\n", a.c_str());
      return 2;
    } else if (game.empty()) {
      game = a;
    } else {
      std::fprintf(stderr, "qvpack: more than one game file given\n");
      return 2;
    }
  }
  if (game.empty() || dir.empty()) {
    std::fputs(kUnpackUsage, stderr);
    return 2;
  }
  try {
    GameFile file = ReadGameFile(game);
    // The game path is passed along with the folder. Warnings do not change the exit status, which
    // stays 0.
    ProjectWriteResult result = WriteProject(file.data, file.debug_mode, dir, game);
    for (const std::string& warning : result.warnings) std::fprintf(stderr, "qvpack: warning: %s\n", warning.c_str());
    std::printf("Unpacked %s into %s. Pack it again with: qvpack %s -o GAME\n", game.c_str(), dir.c_str(), dir.c_str());
  } catch (const PackError& e) {
    // Only PackError is caught and turned into exit 1; other exceptions leave the function.
    std::fprintf(stderr, "qvpack: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace qv
