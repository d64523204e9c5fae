#pragma once
// qvrun's command line: what each option means, and the checks that can be made before
// anything runs. A problem found here exits with kExitBadCommandLine.
#include <optional>
#include <string>

#include "platform/platform.h"
#include "runtime/game.h"

namespace qv {

struct CommandLine {
  RunOptions run;
  std::optional<std::string> eval_code;
  std::string script_file;
  std::string scripts_dir;
  std::string answers_file;
  bool draw_frames = false;  // headless: draw every frame even when nothing reads it
  std::string input_file, record_file;
  LocalDateTime date;  // the default is the headless start date
  bool help = false;
  bool version = false;
  bool list_functions = false;
  std::string error;  // set by ParseCommandLine on the first bad word
};

extern const char* const kUsage;

CommandLine ParseCommandLine(int argc, char** argv);
// What the file system says about the paths given: a game that is a number, screenshot
// names and folders, the answers file. "" when all can work.
std::string CheckPaths(const CommandLine& line);

}  // namespace qv
