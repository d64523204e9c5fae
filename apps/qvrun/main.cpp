// qvrun: runs a game file, a project folder, or the game data appended to this executable.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/cstream.h"
#include "command_line.h"
#include "graphics/graphics_state.h"
#include "platform/platform.h"
#include "platform/program_path.h"
#include "platform/stop_signals.h"
#include "project/pack_error.h"
#include "project/pack_project.h"
#include "runner/eval_game.h"
#include "runner/exit_codes.h"
#include "runner/function_list.h"
#include "runner/input_files.h"
#include "runner/game_loader.h"
#include "runner/start_up.h"
#include "runner/start_up_messages.h"
#include "runner/version.h"
#include "runtime/game.h"
#include "script/eval_command.h"

namespace {

namespace fs = std::filesystem;

int BadCommandLine(const std::string& message) {
  std::fprintf(stderr, "qvrun: %s\n", message.c_str());
  return qv::kExitBadCommandLine;
}

int RunCode(const qv::CommandLine& line) {
  qv::EvalOptions eval;
  eval.scripts_dir = line.scripts_dir;
  if (line.eval_code) {
    eval.code = *line.eval_code;
    eval.code_name = "--eval";
  } else {
    std::optional<std::string> code = qv::ReadScriptFile(line.script_file);
    if (!code) {
      std::fprintf(stderr, "qvrun: cannot read %s\n", line.script_file.c_str());
      return qv::kExitFailed;
    }
    eval.code = std::move(*code);
    eval.code_name = line.script_file;
  }
  std::unique_ptr<qv::Platform> headless = qv::MakeHeadlessPlatform({}, line.date);
  return qv::RunCodeInEmptyGame(std::move(eval), *headless, line.run, std::cout, std::cerr);
}

std::vector<std::string> ReadAnswers(const std::string& file) {
  std::vector<std::string> answers;
  std::ifstream in(file);
  for (std::string text; std::getline(in, text);) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    answers.push_back(text);
  }
  return answers;
}

// Where the game comes from, and what it is called: its file's name without extension,
// or the project folder's name.
struct GameSource {
  std::string executable;
  std::string title;
  std::string folder;  // the executable's folder: the base of the temporary folder
  std::optional<qv::CStream> data;  // the game file in memory, when it is not read from `executable`
};

std::string FolderName(const std::string& dir) {
  fs::path path = fs::absolute(dir).lexically_normal();
  if (path.filename().empty()) path = path.parent_path();
  return path.filename().string();
}

// A project folder, packed in memory; nullopt after printing its error.
std::optional<GameSource> PackedProject(const std::string& dir) {
  GameSource source{dir, FolderName(dir), dir, std::nullopt};
  // The errors are qvpack's: a PackError names the file and line, anything else the folder.
  try {
    source.data = qv::CStream(qv::PackProject(dir));
  } catch (const qv::PackError& e) {
    std::fprintf(stderr, "qvrun: %s\n", e.what());
    return std::nullopt;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qvrun: %s: %s\n", dir.c_str(), e.what());
    return std::nullopt;
  }
  return source;
}

GameSource GameFile(const std::string& file) {
  fs::path path(file);
  return {file, path.stem().string(), path.has_parent_path() ? path.parent_path().string() : ".", std::nullopt};
}

// The data appended to this executable; nullopt when there is none.
std::optional<GameSource> OwnData() {
  std::string self = qv::ProgramPath();
  if (self.empty()) return std::nullopt;
  GameSource source = GameFile(self);
  try {
    source.data = qv::CStream::LoadFromFile(self);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!qv::HasGameData(*source.data)) return std::nullopt;
  return source;
}

// Screenshots asked for steps or frames the game never reached are named, so none goes missing quietly.
void ReportScreenshotsNotTaken(const qv::Game& game) {
  for (const qv::ScreenshotRequest& shot : game.options.screenshots)
    std::fprintf(stderr, "qvrun: --screenshot-at %lld: the game ended after %lld steps; %s was not written\n",
                 static_cast<long long>(shot.step), static_cast<long long>(game.runtime.step_counter),
                 shot.file.c_str());
  const long long frames = game.graphics ? static_cast<long long>(game.graphics->frames_presented) : 0;
  for (const qv::FrameScreenshotRequest& shot : game.options.frame_screenshots)
    std::fprintf(stderr, "qvrun: --screenshot-frame %lld: the game presented %lld frames; %s was not written\n",
                 static_cast<long long>(shot.frame), frames, shot.file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  qv::CommandLine line = qv::ParseCommandLine(argc, argv);
  if (!line.error.empty()) return BadCommandLine(line.error);
  if (line.help) {
    std::fputs(qv::kUsage, stdout);
    return qv::kExitOk;
  }
  if (line.version) {
    std::printf("qvrun %s\n", qv::VersionString());
    return qv::kExitOk;
  }
  if (line.list_functions) {
    qv::ListBuiltins(*qv::MakeHeadlessPlatform(), std::cout);
    return 0;
  }
  if (std::string problem = qv::CheckPaths(line); !problem.empty()) return BadCommandLine(problem);
  if (line.eval_code || !line.script_file.empty()) return RunCode(line);

  std::optional<GameSource> source;
  const std::string& game_file = line.run.game_file;
  std::error_code ec;
  if (game_file.empty()) {
    source = OwnData();
    if (!source) {
      std::fputs(qv::kUsage, stderr);
      return qv::kExitBadCommandLine;
    }
  } else if (fs::is_directory(game_file, ec)) {
    source = PackedProject(game_file);
    if (!source) return qv::kExitFailed;
  } else {
    source = GameFile(game_file);
  }

  // Before any backend starts, so that SDL leaves the signals to us.
  qv::CatchStopSignals();
  std::unique_ptr<qv::Platform> platform;
  if (line.run.headless) {
    platform = qv::MakeHeadlessPlatform(ReadAnswers(line.answers_file), line.date, line.draw_frames);
    if (line.run.max_steps < 0)
      std::fputs("qvrun: --headless without --steps runs until the game ends; press Ctrl+C to end it\n", stderr);
  } else {
    std::string error;
    platform = qv::MakeSdlPlatform(&error);
    if (!platform) {
      std::fprintf(stderr,
                   "qvrun: no display to open a window on (%s); run with --headless, "
                   "or set DISPLAY or WAYLAND_DISPLAY\n",
                   error.c_str());
      return qv::kExitFailed;
    }
  }

  qv::Game game(*platform, line.run);
  game.executable = source->executable;
  game.app_title = source->title;
  if (!game.temp.Init(source->folder)) qv::ShowStartUpMessage(game, qv::msg::kTempDirFailed);
  if (std::string error; !qv::ConnectInputFiles(game, line.input_file, line.record_file, error)) {
    std::fprintf(stderr, "qvrun: %s\n", error.c_str());
    return qv::kExitFailed;
  }
  int code = source->data ? qv::RunGame(game, *source->data) : qv::RunGame(game);
  if (code == qv::kExitOk) ReportScreenshotsNotTaken(game);
  return code;
}
