#pragma once
// `qvrun --list-functions`: every built-in function, variable and constant a game gets,
// each with the subsystem that registered it. The lines are meant for scripts too
// (scripts/function-reference makes docs/functions.md from them):
//
//   # functions: NAME ARGUMENTS SUBSYSTEM      ARGUMENTS is a count or "any"
//   # variables: NAME ACCESS SUBSYSTEM         ACCESS is "read-only" or "writable"
//   # constants: NAME VALUE SUBSYSTEM
//
// Entries come in registration order (a function's id is its position); an empty line
// ends each section.
#include <iosfwd>

namespace qv {

class Platform;

void ListBuiltins(Platform& platform, std::ostream& out);

}  // namespace qv
