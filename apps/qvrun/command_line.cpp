/*
 * Turns qvrun's argument words into a CommandLine, then checks the paths it names against the file
 * system. ParseCommandLine reads the words in a single pass, fills RunOptions and the
 * CommandLine's own fields, and stops at the first bad word with its message in error. CheckPaths
 * runs afterwards on the finished result, so it can compare save and screenshot steps with --steps
 * in whatever order the options came. The helpers below parse numbers, dates and COUNT:FILE values
 * and phrase the messages; the string-returning ones give "" when there is nothing to report.
 */
#include "command_line.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/calendar.h"
#include "platform/writable_folder.h"

namespace qv {

// The exit codes and rules listed here are enforced by the parser and CheckPaths below, for
// example a STEP past --steps.
const char* const kUsage =
    "Usage: qvrun [GAME] [OPTIONS] [-- PARAMETERS...]\n"
    "Runs GAME: a game executable with its data appended, a bare game data file,\n"
    "or a project folder (packed in memory as qvpack would, with its errors).\n"
    "Without GAME, runs the data appended to qvrun itself.\n"
    "\n"
    "Options:\n"
    "  --headless         no window: messages on standard error, a virtual clock\n"
    "                     that advances one step per step; without --steps it runs\n"
    "                     until the game ends\n"
    "  --steps N          end after N steps\n"
    "  --seed N           fix the random seed (also at restart)\n"
    "  --trace            print every show_debug_message line to standard output\n"
    "  --verbose          print the loading progress on standard error\n"
    "  --screenshot-at STEP:FILE\n"
    "                     save the presented frame as PNG after STEP steps (repeatable);\n"
    "                     FILE must end in .png, its folder must exist and be writable,\n"
    "                     and STEP must not pass --steps\n"
    "  --save-at STEP:FILE\n"
    "                     write a saved game after STEP steps of this run (repeatable);\n"
    "                     besides the game's state it keeps the random generator, so\n"
    "                     a run continued with --load repeats the uninterrupted one\n"
    "  --load FILE        start the game and load the saved game FILE before the first\n"
    "                     step (a file of --save-at, F5 or game_save)\n"
    "  --screenshot-frame N:FILE\n"
    "                     save the N-th frame presented since the start as PNG, counting\n"
    "                     the frames of room transitions (repeatable; N from 1)\n"
    "  --audio-out FILE   with --headless: write the sound the game makes, mixed on\n"
    "                     the virtual clock, to FILE as a 16-bit stereo WAV file\n"
    "  --answers FILE     with --headless: one dialog answer per line\n"
    "  --draw-frames      with --headless: draw every frame, as a window would; without\n"
    "                     it a frame is drawn only when something reads its pixels\n"
    "                     (a screenshot, draw_getpixel, a surface), for speed\n"
    "  --input FILE       input events at given steps, one a line: STEP EVENT ARGS\n"
    "                     (see the README); a 'seed N' line seeds the run unless --seed does\n"
    "  --record FILE      write every input event of the run to FILE, for --input\n"
    "  --date \"YYYY-MM-DD HH:MM:SS\", --date YYYY-MM-DD\n"
    "                     with --headless: the local date and time at the start\n"
    "                     (default 2000-01-01 00:00:00); it moves with the virtual clock\n"
    "  --eval CODE        run CODE on one instance in an empty game and exit\n"
    "  --script FILE      run the code in FILE the same way\n"
    "  --scripts DIR      with --eval or --script: each DIR/NAME.qvs becomes script NAME\n"
    "  --registry FILE    keep the games' registry values in FILE (an SQLite database,\n"
    "                     created when first written) instead of this user's store,\n"
    "                     $XDG_DATA_HOME/qvrun/registry.db (~/.local/share/qvrun/...)\n"
    "  --list-functions   list the built-in functions, variables and constants\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Words after GAME that are not options, and everything after --, are\n"
    "passed to the game's scripts as parameters.\n"
    "Ctrl+C (SIGINT) and SIGTERM end the game through its normal end (the game end\n"
    "events run), then qvrun exits with 0; a second signal stops it at once.\n"
    "\n"
    "Exit codes: 0 the game ran and ended, 1 the game or project failed,\n"
    "2 the command line is wrong.\n";

namespace {

// Accepts only a whole base-10 number: trailing characters (*end), an empty string (end == text)
// and overflow (errno) fail. For example "12" gives 12, while "12x" and "" fail. On failure, out
// keeps its old value.
bool ParseInteger(const char* text, int64_t& out) {
  char* end = nullptr;
  // strtoll sets errno only on error, so a stale errno left by an earlier call would otherwise
  // reject valid input.
  errno = 0;
  long long v = std::strtoll(text, &end, 10);
  if (errno || end == text || *end) return false;
  out = v;
  return true;
}

// Catches a bare number where an option value or a game file was expected, such as "100" typed
// after --headless.
bool IsNumber(const std::string& word) {
  int64_t ignored;
  return ParseInteger(word.c_str(), ignored);
}

// Compares without regard to case, so "shot.PNG" passes.
bool EndsWithPng(const std::string& file) {
  if (file.size() < 4) return false;
  std::string ext = file.substr(file.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".png";
}

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS": a real calendar date and time of day.
std::optional<LocalDateTime> ParseDate(const std::string& text) {
  // Reads exactly count digits starting at at, with no sign; a non-digit or the end of the text
  // fails. For example, at 0 with count 4, "2024-…" gives 2024.
  auto number = [&](size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
      if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  auto mark = [&](size_t at, char c) { return at < text.size() && text[at] == c; };
  LocalDateTime d;
  // Only the date form (10 characters) or the date-and-time form (19 characters) can pass; each
  // separator is then checked at its fixed position.
  if (text.size() != 10 && text.size() != 19) return std::nullopt;
  if (!number(0, 4, d.year) || !mark(4, '-') || !number(5, 2, d.month) || !mark(7, '-') || !number(8, 2, d.day))
    return std::nullopt;
  if (text.size() == 19 && (!mark(10, ' ') || !number(11, 2, d.hour) || !mark(13, ':') || !number(14, 2, d.minute) ||
                            !mark(16, ':') || !number(17, 2, d.second)))
    return std::nullopt;
  // In the 10-character form the time fields are never parsed and keep LocalDateTime's defaults.
  if (d.year < 1 || !IsValidDate(d.year, d.month, d.day) || d.hour > 23 || d.minute > 59 || d.second > 59)
    return std::nullopt;
  // The weekday is always derived from the date, never read from the text.
  d.weekday = WeekdayOf(DayNumberOf({d.year, d.month, d.day}));
  return d;
}

// "COUNT:FILE" with COUNT at least `least` and a file name.
bool ParseCountAndFile(const std::string& text, int64_t least, int64_t& count, std::string& file) {
  // Splits at the first colon, so the file may itself contain colons: "10:a:b.png" gives 10 and
  // "a:b.png". "10:" is rejected by colon + 1 >= size. count is written once the number parses,
  // even when it is below least.
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size() || !ParseInteger(text.substr(0, colon).c_str(), count) ||
      count < least)
    return false;
  file = text.substr(colon + 1);
  return true;
}

// COUNT:FILE with FILE a PNG name; the error, or "".
std::string ParseScreenshot(const std::string& option, const char* count_name, int64_t least, const std::string& text,
                            int64_t& count, std::string& file) {
  // Returns "" on success; callers store the result straight into line.error.
  if (!ParseCountAndFile(text, least, count, file)) return option + " needs " + count_name + ":FILE, not '" + text + "'";
  if (!EndsWithPng(file)) return option + " " + text + ": screenshots are PNG files; name it FILE.png";
  return {};
}

// Appended to messages about a bare number that was probably meant as a step count.
std::string StepsHint(const std::string& number) {
  return "to end after " + number + " steps, use --steps " + number;
}

// Why FILE cannot be written, after `option`; "" when it can.
std::string WriteProblem(const std::string& option, const std::string& file) {
  namespace fs = std::filesystem;
  // With an error_code, is_directory reports a missing path as false instead of throwing, so a
  // file that does not exist yet passes this check.
  std::error_code ec;
  if (fs::is_directory(file, ec)) return option + ": that is a folder";
  fs::path folder = fs::path(file).parent_path();
  // A bare file name has an empty parent path, so its folder is taken to be ".".
  std::string problem = FolderWriteProblem(folder.empty() ? "." : folder.string());
  if (!problem.empty())
    return option + ": cannot write in the folder " + (folder.empty() ? "." : folder.string()) + ": " + problem;
  return {};
}

// A file written at a step: the step must come before the run ends, and the file's
// folder must take it.
// `run` is null for counts that are not steps (frames), which --steps does not bound.
std::string OutputFileProblem(const char* option_name, int64_t step, const std::string& file, const RunOptions* run) {
  // Repeats the request as the user wrote it, for example "--save-at 50:s.sav", so the message
  // points at the exact option.
  std::string option = std::string(option_name) + " " + std::to_string(step) + ":" + file;
  // A negative max_steps means --steps was not given and nothing is bounded. With --steps 100,
  // step 100 passes and step 150 fails.
  if (run && run->max_steps >= 0 && step > run->max_steps)
    return option + ": the run ends after step " + std::to_string(run->max_steps) + " (--steps)";
  return WriteProblem(option, file);
}

}  // namespace

// Options may come before or after GAME. A repeated single-value option keeps its last value,
// while the repeatable ones append. On the first error it returns at once, with line only partly
// filled.
CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  RunOptions& run = line.run;
  // Set by the first "--"; after that, every word, including another "--", is a game parameter.
  bool only_parameters = false;
  std::string flag_before;  // the option without value just before this word, if any
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Copied and then cleared, so a valueless flag affects only the very next word: "qvrun g
    // --headless 100" is an error, while "qvrun g --headless x 100" passes both words on as
    // parameters.
    std::string after_flag = flag_before;
    flag_before.clear();
    // Options may follow the game; after "--" everything is a parameter of the game.
    if (only_parameters || (!a.empty() && a[0] != '-' && !run.game_file.empty())) {
      // A number right after an option that takes none was meant as that option's value.
      if (!only_parameters && !after_flag.empty() && IsNumber(a)) {
        // For example "'100' follows --headless, which takes no value; to end after 100 steps, use
        // --steps 100 …".
        line.error = "'" + a + "' follows " + after_flag + ", which takes no value; " + StepsHint(a) +
                     " (parameters for the game go right after GAME or after --)";
        return line;
      }
      // Reached only once a game file is set or after "--"; before that, a non-option word becomes
      // the game file.
      run.parameters.push_back(a);
      continue;
    }
    if (a == "--") {
      only_parameters = true;
      continue;
    }
    // Consumes the next word whatever it looks like, so a value such as "-1" is not taken for an
    // option; ++i also keeps the loop from reading that word again.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        line.error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      line.help = true;
    } else if (a == "--version") {
      line.version = true;
    } else if (a == "--list-functions") {
      line.list_functions = true;
    } else if (a == "--draw-frames") {
      line.draw_frames = true;
    } else if (a == "--headless" || a == "--trace" || a == "--verbose") {
      (a == "--headless" ? run.headless : a == "--trace" ? run.trace : run.verbose) = true;
      // Only these three flags arm the check for a stray number in the next word.
      flag_before = a;
    } else if (a == "--steps" || a == "--seed") {
      const char* v = value(a.c_str());
      if (!v) return line;
      int64_t n;
      // --steps 0 is allowed, and --seed also accepts negative numbers.
      if (!ParseInteger(v, n) || (a == "--steps" && n < 0)) {
        line.error = a + " needs a whole number, not '" + v + "'";
        return line;
      }
      if (a == "--steps") {
        run.max_steps = n;
      } else {
        run.seed_given = true;
        run.seed = n;
      }
    } else if (a == "--screenshot-at" || a == "--screenshot-frame") {
      const char* v = value(a.c_str());
      if (!v) return line;
      // Steps count from 0 and frames from 1, hence the different lower bounds passed as least.
      const bool at_step = a == "--screenshot-at";
      int64_t count = 0;
      std::string file;
      line.error = ParseScreenshot(a, at_step ? "STEP" : "N", at_step ? 0 : 1, v, count, file);
      if (!line.error.empty()) return line;
      if (at_step) run.screenshots.push_back({count, file});
      else run.frame_screenshots.push_back({count, file});
    } else if (a == "--save-at") {
      const char* v = value(a.c_str());
      if (!v) return line;
      std::string text = v, file;
      int64_t step = 0;
      // Unlike the screenshot options, the saved file's name is not checked here.
      if (!ParseCountAndFile(text, 0, step, file)) {
        line.error = "--save-at needs STEP:FILE, not '" + text + "'";
        return line;
      }
      run.saves.push_back({step, file});
    } else if (a == "--load") {
      const char* v = value(a.c_str());
      if (!v) return line;
      run.load_file = v;
    } else if (a == "--answers" || a == "--audio-out") {
      const char* v = value(a.c_str());
      if (!v) return line;
      (a == "--answers" ? line.answers_file : run.audio_out) = v;
    } else if (a == "--registry") {
      const char* v = value(a.c_str());
      if (!v) return line;
      // An empty name is rejected only for --registry; the other file options treat "" as not
      // given, so --load "" leaves no file to load.
      if (!*v) {
        line.error = "--registry needs a file name";
        return line;
      }
      run.registry_file = v;
    } else if (a == "--input" || a == "--record") {
      const char* v = value(a.c_str());
      if (!v) return line;
      (a == "--input" ? line.input_file : line.record_file) = v;
    } else if (a == "--date") {
      const char* v = value(a.c_str());
      if (!v) return line;
      std::optional<LocalDateTime> date = ParseDate(v);
      if (!date) {
        line.error = std::string("--date needs YYYY-MM-DD or \"YYYY-MM-DD HH:MM:SS\", not '") + v + "'";
        return line;
      }
      line.date = *date;
    } else if (a == "--eval" || a == "--script" || a == "--scripts") {
      const char* v = value(a.c_str());
      if (!v) return line;
      // eval_code is optional, so even --eval "" counts as given, while script_file and
      // scripts_dir use emptiness.
      if (a == "--eval") line.eval_code = v;
      if (a == "--script") line.script_file = v;
      if (a == "--scripts") line.scripts_dir = v;
    } else if (a.size() > 1 && a[0] == '-') {
      line.error = "unknown option '" + a + "' (see --help)";
      return line;
    } else {
      run.game_file = a;
    }
  }
  return line;
}

// Returns the first problem found, in this order of checks.
std::string CheckPaths(const CommandLine& line) {
  namespace fs = std::filesystem;
  const RunOptions& run = line.run;
  std::error_code ec;
  // Catches a number taken as GAME, as in "qvrun --headless 100", unless a file of that name
  // exists.
  if (IsNumber(run.game_file) && !fs::exists(run.game_file, ec))
    return "no game file named '" + run.game_file + "'; " + StepsHint(run.game_file);
  for (const ScreenshotRequest& shot : run.screenshots)
    if (std::string problem = OutputFileProblem("--screenshot-at", shot.step, shot.file, &run); !problem.empty())
      return problem;
  for (const SaveRequest& save : run.saves)
    if (std::string problem = OutputFileProblem("--save-at", save.step, save.file, &run); !problem.empty())
      return problem;
  // Only tests that the file opens now.
  if (!run.load_file.empty() && !std::ifstream(run.load_file)) return "--load: cannot read " + run.load_file;
  if (!run.registry_file.empty() && fs::is_directory(run.registry_file, ec))
    return "--registry " + run.registry_file + ": that is a folder";
  // A null run pointer leaves frame numbers unbounded by --steps.
  for (const FrameScreenshotRequest& shot : run.frame_screenshots)
    if (std::string problem = OutputFileProblem("--screenshot-frame", shot.frame, shot.file, nullptr); !problem.empty())
      return problem;
  if (!run.audio_out.empty()) {
    // Checked here, on the finished result, so the order of --audio-out and --headless on the line
    // does not matter.
    if (!run.headless) return "--audio-out needs --headless: a window plays its sound on the sound card";
    if (std::string problem = WriteProblem("--audio-out " + run.audio_out, run.audio_out); !problem.empty())
      return problem;
  }
  if (line.draw_frames && !run.headless) return "--draw-frames needs --headless: a window draws every frame";
  // Only tests that the answers file opens; its lines are not read here.
  if (!line.answers_file.empty() && !std::ifstream(line.answers_file))
    return "cannot read the answers file " + line.answers_file;
  return {};
}

}  // namespace qv
