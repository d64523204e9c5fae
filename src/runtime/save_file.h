#pragma once
// The saved-game file: the bytes of a save of the running game, and a reader that
// checks a whole file into a staged copy without touching any running game.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/cstream.h"
#include "runtime/runtime_room.h"
#include "script/global_variables.h"

namespace qv {

struct Game;
struct GameData;

inline constexpr int32_t kSaveVersion = 540;

// Everything a save holds, read and checked, ready to replace the running state.
struct SavedGame {
  int32_t game_id = 0;
  int32_t room = -1;
  int32_t transition_kind = 0;
  int32_t score = 0;
  int32_t lives = 0;
  double health = 0;
  int32_t cursor_sprite = -1;
  int32_t step_counter = 0;
  bool automatic_draw = true;
  GlobalVariables globals;
  std::vector<std::unique_ptr<RuntimeRoom>> rooms;  // one per slot; null where none was kept
  int32_t last_instance_id = 0;
  int32_t last_tile_id = 0;
  // Only in a savestate: the random generator after the saved step.
  std::optional<uint32_t> random_seed;
};

enum class SaveReadResult { kOk, kOtherVersion, kOtherGame, kDamaged };

// The save of the running game. A savestate adds, after every field of the format, the
// random generator and the order of each room's object lists, so that a run continued
// from it repeats the uninterrupted run; readers of the format ignore what follows.
CStream WriteSavedGame(const Game& game, bool savestate);

// Reads the whole stream into `out`, checking every count, length and index against
// the stream and every object against `data`. Nothing outside `out` changes.
SaveReadResult ReadSavedGame(const GameData& data, CStream& s, SavedGame& out);

}  // namespace qv
