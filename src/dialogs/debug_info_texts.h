#pragma once
// The texts of the debug window's information windows, rebuilt on every update.
#include <string>

namespace qv {

struct Game;

// The most important built-in variables in four groups, then every global variable.
std::string DebugGlobalVariablesText(Game& game);
// The variables of the first instance whose id (when `which` is an integer) or
// object name equals `which`; "NO SUCH INSTANCE EXISTS" when there is none.
std::string DebugLocalVariablesText(Game& game, const std::string& which);
// A line per instance: id, object name and sprite name.
std::string DebugAllInstancesText(Game& game);

}  // namespace qv
