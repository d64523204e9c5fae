/*
 * Runs eval or script code in a game with no loaded data. Built-ins are registered, secure mode is
 * taken from the preferences, and a single instance in a fresh room acts as self.
 */
#include "runner/eval_game.h"

#include "runner/builtins.h"
#include "runtime/game.h"
#include "runtime/secure_mode.h"
#include "script/eval_command.h"

namespace qv {

int RunCodeInEmptyGame(EvalOptions options, Platform& platform, const RunOptions& run, std::ostream& out,
                       std::ostream& err) {
  Game game(platform, run);
  RegisterBuiltins(game.script, game);
  game.runtime.secure_mode = SecureModeFromPreferences(game.registry);
  // One room with one instance of no object, so every built-in finds a world.
  auto room = std::make_unique<RuntimeRoom>(game.data, -1);
  // The id continues from the runtime's last instance id, which is then advanced so that later
  // instances do not reuse it.
  CInstance* self = room->AddInstance(game.data, game.runtime.last_instance_id + 1, 0, 0, -1);
  game.runtime.last_instance_id = self->id;
  game.runtime.current = room.get();
  options.engine = &game.script;
  options.world = &game.world;
  options.self = self;
  return RunEvalCommand(options, out, err);
}

}  // namespace qv
