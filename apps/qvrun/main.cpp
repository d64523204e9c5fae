// qvrun: runs a game file, or the game data appended to this executable.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "runner/game.h"
#include "runner/eval_game.h"
#include "runner/game_loader.h"
#include "runner/start_up.h"
#include "runner/start_up_messages.h"
#include "runner/version.h"
#include "script/eval_command.h"

namespace {

constexpr const char* kUsage =
    "Usage: qvrun [OPTIONS] [GAME [PARAMETERS...]]\n"
    "Runs GAME: a game executable with its data appended, or a bare game data file.\n"
    "Without GAME, runs the data appended to qvrun itself.\n"
    "\n"
    "Options:\n"
    "  --headless         no window: progress and messages on standard error,\n"
    "                     a virtual clock that advances one step per step\n"
    "  --steps N          end after N steps\n"
    "  --seed N           fix the random seed (also at restart)\n"
    "  --trace            print every show_debug_message line to standard output\n"
    "  --eval CODE        run CODE on one instance in an empty game and exit\n"
    "  --script FILE      run the code in FILE the same way\n"
    "  --scripts DIR      with --eval or --script: each DIR/NAME.qvs becomes script NAME\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "PARAMETERS after GAME are passed to the game's scripts.\n";

struct ParsedArgs {
  qv::RunOptions run;
  std::optional<std::string> eval_code;
  std::string script_file;
  std::string scripts_dir;
  bool help = false;
  bool version = false;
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

ParsedArgs ParseArgs(int argc, char** argv) {
  ParsedArgs args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (!args.run.game_file.empty()) {
      args.run.parameters.push_back(a);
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
    } else if (a == "--eval" || a == "--script" || a == "--scripts") {
      const char* v = value(a.c_str());
      if (!v) return args;
      if (a == "--eval") args.eval_code = v;
      if (a == "--script") args.script_file = v;
      if (a == "--scripts") args.scripts_dir = v;
    } else if (a.size() > 1 && a[0] == '-' && a != "--") {
      args.error = "unknown option '" + a + "' (see --help)";
      return args;
    } else if (a != "--") {
      args.run.game_file = a;
    }
  }
  return args;
}

std::string OwnExecutable() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : path.string();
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
    std::unique_ptr<qv::Platform> headless = qv::MakeHeadlessPlatform();
    return qv::RunCodeInEmptyGame(std::move(eval), *headless, args.run, std::cout, std::cerr);
  }

  std::unique_ptr<qv::Platform> platform;
  if (!args.run.headless) {
    std::string error;
    platform = qv::MakeSdlPlatform(&error);
    if (!platform) std::fprintf(stderr, "qvrun: no display (%s); running headless\n", error.c_str());
  }
  if (!platform) platform = qv::MakeHeadlessPlatform();

  qv::Game game(*platform, args.run);
  game.executable = game.options.game_file.empty() ? OwnExecutable() : game.options.game_file;
  std::filesystem::path exe_path(game.executable);
  game.app_title = exe_path.stem().string();
  if (!game.temp.Init(exe_path.has_parent_path() ? exe_path.parent_path().string() : "."))
    qv::ShowStartUpMessage(game, qv::msg::kTempDirFailed);
  return qv::RunGame(game);
}
