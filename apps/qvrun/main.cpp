// qvrun: runs a game file, or the game data appended to this executable.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/calendar.h"
#include "platform/platform.h"
#include "platform/program_path.h"
#include "runner/eval_game.h"
#include "runner/function_list.h"
#include "runner/game_loader.h"
#include "runner/input_files.h"
#include "runner/start_up.h"
#include "runner/start_up_messages.h"
#include "runner/version.h"
#include "runtime/game.h"
#include "script/eval_command.h"

namespace {

constexpr const char* kUsage =
    "Usage: qvrun [GAME] [OPTIONS] [-- PARAMETERS...]\n"
    "Runs GAME: a game executable with its data appended, or a bare game data file.\n"
    "Without GAME, runs the data appended to qvrun itself.\n"
    "\n"
    "Options:\n"
    "  --headless         no window: progress and messages on standard error,\n"
    "                     a virtual clock that advances one step per step\n"
    "  --steps N          end after N steps\n"
    "  --seed N           fix the random seed (also at restart)\n"
    "  --trace            print every show_debug_message line to standard output\n"
    "  --screenshot-at STEP:FILE\n"
    "                     save the presented frame as PNG after STEP steps (repeatable)\n"
    "  --answers FILE     with --headless: one dialog answer per line\n"
    "  --input FILE       input events at given steps, one a line: STEP EVENT ARGS\n"
    "                     (see the README); a 'seed N' line seeds the run unless --seed does\n"
    "  --record FILE      write every input event of the run to FILE, for --input\n"
    "  --date \"YYYY-MM-DD HH:MM:SS\", --date YYYY-MM-DD\n"
    "                     with --headless: the local date and time at the start\n"
    "                     (default 2000-01-01 00:00:00); it moves with the virtual clock\n"
    "  --eval CODE        run CODE on one instance in an empty game and exit\n"
    "  --script FILE      run the code in FILE the same way\n"
    "  --scripts DIR      with --eval or --script: each DIR/NAME.qvs becomes script NAME\n"
    "  --list-functions   list the built-in functions, variables and constants\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Words after GAME that are not options, and everything after --, are\n"
    "passed to the game's scripts as parameters.\n";

struct ParsedArgs {
  qv::RunOptions run;
  std::optional<std::string> eval_code;
  std::string script_file;
  std::string scripts_dir;
  std::string answers_file;
  std::string input_file, record_file;
  qv::LocalDateTime date;  // the default is the headless start date
  bool help = false;
  bool version = false;
  bool list_functions = false;
  std::string error;
};

bool ParseInteger(const char* text, int64_t& out) {
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(text, &end, 10);
  if (errno || end == text || *end) return false;
  out = v;
  return true;
}

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS": a real calendar date and time of day.
std::optional<qv::LocalDateTime> ParseDate(const std::string& text) {
  auto number = [&](size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
      if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  auto mark = [&](size_t at, char c) { return at < text.size() && text[at] == c; };
  qv::LocalDateTime d;
  if (text.size() != 10 && text.size() != 19) return std::nullopt;
  if (!number(0, 4, d.year) || !mark(4, '-') || !number(5, 2, d.month) || !mark(7, '-') || !number(8, 2, d.day))
    return std::nullopt;
  if (text.size() == 19 && (!mark(10, ' ') || !number(11, 2, d.hour) || !mark(13, ':') || !number(14, 2, d.minute) ||
                            !mark(16, ':') || !number(17, 2, d.second)))
    return std::nullopt;
  if (d.year < 1 || !qv::IsValidDate(d.year, d.month, d.day) || d.hour > 23 || d.minute > 59 || d.second > 59)
    return std::nullopt;
  d.weekday = qv::WeekdayOf(qv::DayNumberOf({d.year, d.month, d.day}));
  return d;
}

ParsedArgs ParseArgs(int argc, char** argv) {
  ParsedArgs args;
  bool only_parameters = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Options may follow the game; after "--" everything is a parameter of the game.
    if (only_parameters || (a.size() > 0 && a[0] != '-' && !args.run.game_file.empty())) {
      args.run.parameters.push_back(a);
      continue;
    }
    if (a == "--") {
      only_parameters = true;
      continue;
    }
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        args.error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      args.help = true;
    } else if (a == "--version") {
      args.version = true;
    } else if (a == "--list-functions") {
      args.list_functions = true;
    } else if (a == "--headless") {
      args.run.headless = true;
    } else if (a == "--trace") {
      args.run.trace = true;
    } else if (a == "--steps" || a == "--seed") {
      const char* v = value(a.c_str());
      if (!v) return args;
      int64_t n;
      if (!ParseInteger(v, n) || (a == "--steps" && n < 0)) {
        args.error = a + " needs a whole number, not '" + v + "'";
        return args;
      }
      if (a == "--steps") {
        args.run.max_steps = n;
      } else {
        args.run.seed_given = true;
        args.run.seed = n;
      }
    } else if (a == "--screenshot-at") {
      const char* v = value(a.c_str());
      if (!v) return args;
      std::string text = v;
      size_t colon = text.find(':');
      int64_t step = 0;
      if (colon == std::string::npos || colon + 1 >= text.size() || !ParseInteger(text.substr(0, colon).c_str(), step) ||
          step < 0) {
        args.error = "--screenshot-at needs STEP:FILE, not '" + text + "'";
        return args;
      }
      args.run.screenshots.push_back({step, text.substr(colon + 1)});
    } else if (a == "--answers") {
      const char* v = value(a.c_str());
      if (!v) return args;
      args.answers_file = v;
    } else if (a == "--input" || a == "--record") {
      const char* v = value(a.c_str());
      if (!v) return args;
      (a == "--input" ? args.input_file : args.record_file) = v;
    } else if (a == "--date") {
      const char* v = value(a.c_str());
      if (!v) return args;
      std::optional<qv::LocalDateTime> date = ParseDate(v);
      if (!date) {
        args.error = std::string("--date needs YYYY-MM-DD or \"YYYY-MM-DD HH:MM:SS\", not '") + v + "'";
        return args;
      }
      args.date = *date;
    } else if (a == "--eval" || a == "--script" || a == "--scripts") {
      const char* v = value(a.c_str());
      if (!v) return args;
      if (a == "--eval") args.eval_code = v;
      if (a == "--script") args.script_file = v;
      if (a == "--scripts") args.scripts_dir = v;
    } else if (a.size() > 1 && a[0] == '-') {
      args.error = "unknown option '" + a + "' (see --help)";
      return args;
    } else {
      args.run.game_file = a;
    }
  }
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  ParsedArgs args = ParseArgs(argc, argv);
  if (!args.error.empty()) {
    std::fprintf(stderr, "qvrun: %s\n", args.error.c_str());
    return 2;
  }
  if (args.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (args.version) {
    std::printf("qvrun %s\n", qv::VersionString());
    return 0;
  }
  if (args.list_functions) {
    qv::ListBuiltins(*qv::MakeHeadlessPlatform(), std::cout);
    return 0;
  }

  if (args.eval_code || !args.script_file.empty()) {
    qv::EvalOptions eval;
    eval.scripts_dir = args.scripts_dir;
    if (args.eval_code) {
      eval.code = *args.eval_code;
      eval.code_name = "--eval";
    } else {
      std::optional<std::string> code = qv::ReadScriptFile(args.script_file);
      if (!code) {
        std::fprintf(stderr, "qvrun: cannot read %s\n", args.script_file.c_str());
        return 1;
      }
      eval.code = std::move(*code);
      eval.code_name = args.script_file;
    }
    std::unique_ptr<qv::Platform> headless = qv::MakeHeadlessPlatform({}, args.date);
    return qv::RunCodeInEmptyGame(std::move(eval), *headless, args.run, std::cout, std::cerr);
  }

  std::unique_ptr<qv::Platform> platform;
  if (!args.run.headless) {
    std::string error;
    platform = qv::MakeSdlPlatform(&error);
    if (!platform) std::fprintf(stderr, "qvrun: no display (%s); running headless\n", error.c_str());
  }
  if (!platform) {
    std::vector<std::string> answers;
    if (!args.answers_file.empty()) {
      std::ifstream in(args.answers_file);
      if (!in) {
        std::fprintf(stderr, "qvrun: cannot read %s\n", args.answers_file.c_str());
        return 1;
      }
      for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        answers.push_back(line);
      }
    }
    platform = qv::MakeHeadlessPlatform(std::move(answers), args.date);
  }

  qv::Game game(*platform, args.run);
  if (std::string error; !qv::ConnectInputFiles(game, args.input_file, args.record_file, error)) {
    std::fprintf(stderr, "qvrun: %s\n", error.c_str());
    return 1;
  }
  game.executable = game.options.game_file.empty() ? qv::ProgramPath() : game.options.game_file;
  std::filesystem::path exe_path(game.executable);
  game.app_title = exe_path.stem().string();
  if (!game.temp.Init(exe_path.has_parent_path() ? exe_path.parent_path().string() : "."))
    qv::ShowStartUpMessage(game, qv::msg::kTempDirFailed);
  return qv::RunGame(game);
}
