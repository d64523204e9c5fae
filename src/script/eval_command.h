#pragma once
// `qvrun --eval CODE` and `qvrun --script FILE [--scripts DIR]`: compile and run code as
// a program on one default instance in an empty game.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace qv {

class InstanceWorld;
class ScriptEngine;
class ScriptInstance;

struct EvalOptions {
  std::string code;
  std::string code_name;    // the file name, or "--eval"
  std::string scripts_dir;  // each DIR/NAME.qvs becomes script NAME; empty for none
  // Registers the built-in functions beyond the debug ones and connects the engine to
  // its game; may be empty.
  std::function<void(ScriptEngine&)> prepare_engine;
  // A game's own engine, world and instance; when absent, a bare engine and one
  // default instance are used.
  ScriptEngine* engine = nullptr;
  InstanceWorld* world = nullptr;
  ScriptInstance* self = nullptr;
};

// show_debug_message lines go to `out`; a compile or run error goes to `err`.
// Returns the process exit code: 0 when the code ran, 1 after an error.
int RunEvalCommand(const EvalOptions& options, std::ostream& out, std::ostream& err);

// The whole file as bytes, or nothing when it cannot be read.
std::optional<std::string> ReadScriptFile(const std::string& path);

}  // namespace qv
