/*
 * Links the save format to files and to script functions. SaveGame checks secure mode, builds the
 * bytes with WriteSavedGame and hands them to the host's atomic write. LoadGame reads the whole
 * file into a separate SavedGame and commits it only on kOk; every other outcome reports a message
 * and leaves the game unchanged. game_save and action_save_game both route to SaveFunction.
 */
#include "runtime/save_game.h"

#include "platform/host_files.h"
#include "platform/host_paths.h"
#include "runtime/error_report.h"
#include "runtime/game.h"
#include "runtime/runtime_call.h"
#include "runtime/save_file.h"
#include "runtime/secure_mode.h"

namespace qv {

namespace {

// Moves the staged state into the runtime. The rooms are moved in before current is set, so
// current points into the new vector. The seed is applied only when the file carried a savestate
// tail, and the screen is then fitted to the loaded room.
void Commit(Game& game, SavedGame& saved) {
  GameRuntime& rt = game.runtime;
  rt.room = saved.room;
  rt.transition_kind = saved.transition_kind;
  rt.score = saved.score;
  rt.lives = saved.lives;
  rt.health = saved.health;
  rt.cursor_sprite = saved.cursor_sprite;
  rt.step_counter = saved.step_counter;
  rt.automatic_draw = saved.automatic_draw;
  game.script.Globals() = std::move(saved.globals);
  rt.rooms = std::move(saved.rooms);
  rt.current = rt.rooms[size_t(saved.room)].get();
  rt.last_instance_id = saved.last_instance_id;
  rt.last_tile_id = saved.last_tile_id;
  if (saved.random_seed) game.random.SetSeed(*saved.random_seed);
  game.screen->SizeForRoom(game);
}

void SaveFunction(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // The file name is the first argument. savestate keeps its default of false, so these script
    // functions never write the tail.
    std::string problem = SaveGame(rc.game, std::string(StringArg(rc.call, 0)));
    if (!problem.empty()) rc.call.engine.ReportError(problem, false);
  });
}

constexpr FunctionSpec kSaveFunctions[] = {
    {"game_save", 1, SaveFunction},
    {"action_save_game", 1, SaveFunction},
};

}  // namespace

// For example, a game_id of 42 gives "_save42.sav".
std::string RunnerKeySaveFile(const Game& game) { return "_save" + std::to_string(game.data.game_id) + ".sav"; }

std::string SaveGame(Game& game, const std::string& file, bool savestate) {
  if (SecureRefusesName(game, file))
    return "In secure mode you cannot save game to file " + file;
  CStream bytes = WriteSavedGame(game, savestate);
  if (!HostWriteFileAtomically(HostPath(file), std::string_view(reinterpret_cast<const char*>(bytes.Data()), bytes.Size()), true))
    return "Failed to save game to file " + file;
  return {};
}

bool LoadGame(Game& game, const std::string& file) {
  const std::string path = HostPath(file);
  // A missing file returns false without any message.
  if (!HostAttributes(path)) return false;
  SavedGame saved;
  // Starts as kDamaged, so an exception during loading leaves this result in place.
  SaveReadResult result = SaveReadResult::kDamaged;
  try {
    CStream bytes = CStream::LoadFromFile(path);
    result = ReadSavedGame(game.data, bytes, saved);
  } catch (const std::exception&) {
    // Unreadable (a folder, a file the system will not give) or too large to hold.
    result = SaveReadResult::kDamaged;
  }
  switch (result) {
    // Only this case touches the running game.
    case SaveReadResult::kOk: Commit(game, saved); return true;
    case SaveReadResult::kOtherVersion: ReportError(game, "Cannot load game saved with other version.", false); break;
    case SaveReadResult::kOtherGame: ReportError(game, "This is a save file for a different game!", false); break;
    case SaveReadResult::kDamaged: ReportError(game, "Failed to load game from file " + file, false); break;
  }
  return false;
}

void RegisterSaveFunctions(FunctionRegistry& registry) { registry.RegisterTable(kSaveFunctions); }

}  // namespace qv
