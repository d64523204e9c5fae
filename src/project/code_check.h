#pragma once
// Every piece of a project's code compiled by the runner's own compiler, with the
// runner's built-in functions and the project's names, constants and scripts known, so
// that what would stop the game at start fails the pack instead.

namespace qv {

struct Project;

// Adds a located error for each piece of code that does not compile, each constant
// that cannot be defined, each action function that is not found, and each resource
// named like a built-in function, variable or constant.
void CheckProjectCode(Project& project);

}  // namespace qv
