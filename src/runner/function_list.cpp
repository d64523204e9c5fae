/*
 * Prints the built-in functions, variables and constants of a fresh game in three sections,
 * labelling each entry with its subsystem. RegisterBuiltins returns runs with cumulative end
 * counts. ForEachEntry walks the indices once across all runs, so each entry takes the name of the
 * first run whose end lies beyond it.
 */
#include "runner/function_list.h"

#include <charconv>
#include <ostream>
#include <string>
#include <vector>

#include "runner/builtins.h"
#include "runtime/game.h"

namespace qv {

namespace {

// The shortest text that reads back as the same real, so pi is not shown as 3.14.
std::string ConstantText(const RValue& value) {
  if (value.IsString()) return "'" + std::string(value.Str()) + "'";
  char buffer[64];
  // to_chars with no format or precision writes the shortest form that reads back exactly, so 0.5
  // prints as 0.5 and 3.0 prints as 3.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value.Real());
  return std::string(buffer, result.ptr);
}

// Calls `line(index, subsystem)` for indices 0 .. end of the last run, where `end_of`
// gives a run's end.
template <typename EndOf, typename Line>
void ForEachEntry(const std::vector<BuiltinSubsystem>& runs, EndOf end_of, Line line) {
  size_t i = 0;
  for (const BuiltinSubsystem& run : runs) {
    // i is not reset between runs, so each run covers only the indices from the previous run's end
    // up to its own. For example, ends 5 and 12 give indices 0–4 for the first run and 5–11 for
    // the second.
    for (; i < end_of(run); ++i) line(i, run.name);
  }
}

}  // namespace

void ListBuiltins(Platform& platform, std::ostream& out) {
  Game game(platform, RunOptions{});
  const std::vector<BuiltinSubsystem> runs = RegisterBuiltins(game.script, game);
  ScriptEngine& engine = game.script;

  out << "# functions: NAME ARGUMENTS SUBSYSTEM\n";
  ForEachEntry(
      runs, [](const BuiltinSubsystem& r) { return r.functions_end; },
      [&](size_t i, const char* subsystem) {
        const FunctionRegistry::Entry& f = engine.Functions().At(static_cast<int32_t>(i));
        out << f.name << ' ' << (f.argc == kAnyArgumentCount ? std::string("any") : std::to_string(f.argc)) << ' '
            << subsystem << '\n';
      });

  out << "\n# variables: NAME ACCESS SUBSYSTEM\n";
  ForEachEntry(
      runs, [](const BuiltinSubsystem& r) { return r.variables_end; },
      [&](size_t i, const char* subsystem) {
        const BuiltinVariableRegistry::Entry& v = engine.Variables().At(static_cast<int32_t>(i));
        out << v.name << ' ' << (v.set ? "writable" : "read-only") << ' ' << subsystem << '\n';
      });

  out << "\n# constants: NAME VALUE SUBSYSTEM\n";
  ForEachEntry(
      runs, [](const BuiltinSubsystem& r) { return r.constants_end; },
      [&](size_t i, const char* subsystem) {
        out << engine.Constants().NameAt(i) << ' ' << ConstantText(engine.Constants().ValueAt(i)) << ' ' << subsystem
            << '\n';
      });
}

}  // namespace qv
