#pragma once
// Code that runs once outside any event: creation code of instances and rooms, and
// the library initialisation code of the game.
#include <string>

namespace qv {

struct Game;
class CInstance;

// Compiles and runs `text` with `self` as self and other; failures are reported with
// the given prefixes (not fatal). False when it failed.
bool RunCreationCode(Game& game, CInstance* self, const std::string& text, const std::string& compile_prefix,
                     const std::string& run_prefix);
// Each non-empty text once, on a temporary instance; a compile error is fatal.
void RunLibraryInitCode(Game& game);

}  // namespace qv
