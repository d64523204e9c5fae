/*
 * Runs --eval and --script code. Run sets up an engine (the caller's, or a fresh one with the
 * debug functions), a world, script names that compile to script indices, and a reporter that
 * echoes runtime errors to err. It then loads the scripts from the folder, compiles all of them,
 * and compiles and runs the main code on one instance. RunEvalCommand turns any exception that
 * escapes into a generic message and exit code 1.
 */
#include "script/eval_command.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "script/ccode.h"
#include "script/debug_functions.h"
#include "script/default_world.h"
#include "script/script_engine.h"

namespace qv {

namespace {

constexpr const char* kUnexpectedError = "Unexpected error occured when running the game.";

// Script names compile to their index, as resource names do in a game.
class ScriptNames : public ResourceNameLookup {
 public:
  explicit ScriptNames(const ScriptEngine& engine) : engine_(engine) {}
  // Answers false for a name that no script has, so the name is not made a constant here.
  bool FindResourceConstant(std::string_view name, RValue& value) const override {
    int32_t index = engine_.FindScript(name);
    if (index < 0) return false;
    value = RValue(static_cast<double>(index));
    return true;
  }

 private:
  const ScriptEngine& engine_;
};

// Messages break lines with carriage returns; line feeds inside them are dropped, as
// the error window does, so a terminal shows the same lines.
std::string ForTerminal(std::string_view message) {
  std::string out;
  for (char c : message) {
    // "a\r\nb" becomes the two lines a and b.
    if (c == '\r') {
      out += '\n';
    } else if (c != '\n') {
      out += c;
    }
  }
  return out;
}

class StderrReporter : public ErrorReporter {
 public:
  StderrReporter(ScriptEngine& engine, std::ostream& err) : engine_(engine), err_(err) {}
  // Records the error on the engine as well as printing it, and remembers it so that Run returns 1
  // even when execution itself ended normally.
  void ReportError(std::string_view message, bool) override {
    err_ << ForTerminal(message) << '\n';
    engine_.SetErrorLast(message);
    engine_.SetErrorOccurred(true);
    reported_ = true;
  }
  bool Reported() const { return reported_; }

 private:
  ScriptEngine& engine_;
  std::ostream& err_;
  bool reported_ = false;
};

bool LoadScripts(ScriptEngine& engine, const std::string& dir, std::ostream& err) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() == ".qvs") files.push_back(entry.path());
  }
  // An unreadable folder gives an end iterator with ec set, so the loop does nothing and the error
  // is caught here.
  if (ec) {
    err << "Cannot read the scripts folder " << dir << '\n';
    return false;
  }
  // Sorted by path so the scripts are added in the same order on every run, whatever order the
  // directory lists them in.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::optional<std::string> text = ReadScriptFile(file.string());
    if (!text) {
      err << "Cannot read " << file.string() << '\n';
      return false;
    }
    // The file name without its .qvs extension becomes the script's name.
    engine.AddScript(file.stem().string(), *text);
  }
  return true;
}

int Run(const EvalOptions& options, std::ostream& out, std::ostream& err) {
  std::unique_ptr<ScriptEngine> own_engine;
  if (!options.engine) {
    own_engine = std::make_unique<ScriptEngine>();
    RegisterDebugFunctions(own_engine->Functions());
  }
  ScriptEngine& engine = options.engine ? *options.engine : *own_engine;
  if (options.prepare_engine) options.prepare_engine(engine);
  // Set after prepare_engine, so debug lines go to out even if preparing set another stream.
  engine.SetDebugOutput(&out);
  SingleInstanceWorld default_world;
  engine.SetWorld(options.world ? options.world : &default_world);
  ScriptNames names(engine);
  engine.SetResourceNames(&names);
  StderrReporter reporter(engine, err);
  engine.SetErrorReporter(&reporter);

  if (!options.scripts_dir.empty() && !LoadScripts(engine, options.scripts_dir, err)) return 1;
  // Every script is compiled before any code runs, so scripts may call each other.
  for (ScriptEntry& script : engine.Scripts()) {
    if (!script.code->Compile(engine)) {
      err << ForTerminal("COMPILATION ERROR in Script: " + script.name + "\r" + engine.Errors().Message()) << '\n';
      return 1;
    }
  }
  CCode code(options.code, false);
  if (!code.Compile(engine)) {
    err << ForTerminal(engine.Errors().Message()) << '\n';
    return 1;
  }
  RValue result;
  ScriptInstance& self = options.self ? *options.self : default_world.Instance();
  if (!engine.Execute(self, self, code, result)) {
    err << ForTerminal(engine.Errors().Message()) << '\n';
    return 1;
  }
  return reporter.Reported() ? 1 : 0;
}

}  // namespace

int RunEvalCommand(const EvalOptions& options, std::ostream& out, std::ostream& err) {
  try {
    return Run(options, out, err);
  } catch (const std::exception&) {
    // Flushes out so that lines already written appear before the error message.
    out.flush();
    err << kUnexpectedError << '\n';
    return 1;
  }
}

std::optional<std::string> ReadScriptFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only a read error counts; reaching the end of the file is expected.
  if (in.bad()) return std::nullopt;
  return text;
}

}  // namespace qv
