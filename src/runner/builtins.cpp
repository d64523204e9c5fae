#include "runner/builtins.h"

#include "runner/game.h"
#include "script/script_engine.h"

namespace qv {

void RegisterBuiltins(ScriptEngine& engine, Game& game) { engine.SetGame(&game); }

}  // namespace qv
