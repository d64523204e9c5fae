#pragma once
// A project folder as the builder sees it: the names of every resource with their
// indices (fixed before anything is read, so references may point anywhere), and the
// game data being filled.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "project/pack_error.h"
#include "project/source_spot.h"
#include "resources/game_data.h"

namespace qv {

class TomlTable;

enum class Kind { kSprite, kBackground, kSound, kPath, kScript, kFont, kTimeLine, kObject, kRoom, kCount };

struct ResourceFile {
  std::string name;       // the project's name for it: what references in the project use
  std::string path;       // the file or folder it comes from; empty for an empty slot
  std::string game_name;  // its name in the game: `name` unless game.toml [names] says otherwise
  bool named_in_game_toml = false;  // game_name comes from [names]: an unpacked game's own name
  bool IsEmptySlot() const { return path.empty(); }
};

// Where the code of one action came from.
struct ActionSource {
  SourceSpot table;
  SourceSpot code;
  std::vector<SourceSpot> args;
  bool event_code = false;  // the event's own `code`, the event's only action
};

// An event of an object or a moment of a time line, named as in the project.
struct EventSource {
  std::string name;
  std::vector<ActionSource> actions;
};

// Where every piece of code of the game data came from, so that compile errors point
// into the project files. Scripts come from their whole files.
struct CodeSources {
  std::vector<SourceSpot> constant_names;  // per constant
  std::vector<SourceSpot> constant_values;
  std::vector<SourceSpot> trigger_conditions;  // per trigger
  std::vector<SourceSpot> trigger_constants;
  std::vector<SourceSpot> library_init_code;
  std::map<std::tuple<int32_t, int32_t, int32_t>, EventSource> object_events;  // (object, type, number)
  std::map<std::pair<int32_t, size_t>, EventSource> moments;                   // (time line, position)
  std::map<int32_t, SourceSpot> room_code;
  std::map<std::pair<int32_t, size_t>, SourceSpot> instance_code;  // (room, position)
  std::map<int32_t, SourceSpot> parents;                           // per object that names one
};

struct Project {
  std::string dir;
  bool debug_mode = false;
  qv::GameData data;
  // Per kind, the resources in index order.
  std::vector<ResourceFile> files[size_t(Kind::kCount)];
  std::map<std::string, int32_t> trigger_indices;
  // From game.toml; by default the highest id in the rooms.
  std::optional<int32_t> last_instance_id;
  std::optional<int32_t> last_tile_id;
  CodeSources sources;
  std::set<std::string> used_paths;  // project-relative files game.toml names
  // Every problem found, located; loading goes on past those it can, so all are listed.
  std::vector<std::string> errors;
  std::vector<std::string> warnings;

  const std::vector<ResourceFile>& Files(Kind kind) const { return files[size_t(kind)]; }
  std::vector<std::string> Names(Kind kind) const;  // empty slots left out
  // Index of a named resource of a kind, -1 when none.
  int32_t IndexOf(Kind kind, const std::string& name) const;
  // Like IndexOf for the name at `key` of `table`; a number is taken as the index itself,
  // "" gives -1, and so does an unknown name, after adding an error.
  int32_t Reference(Kind kind, const TomlTable& table, const std::string& key);
  std::string PathOf(const std::string& relative) const;
  void Error(const std::string& file, int line, const std::string& message) {
    errors.push_back(Located(file, line, 0, message));
  }
  void Warn(const std::string& file, int line, const std::string& message) {
    warnings.push_back(Located(file, line, 0, "warning: " + message));
  }
};

const char* KindName(Kind kind);
// Adds an error for each of `keys` of `t` that holds a number below 0: sizes, borders
// and offsets into images mean nothing then.
void CheckNotNegative(Project& project, const TomlTable& t, std::initializer_list<const char*> keys);

struct LoadOptions {
  // Compile every piece of code with the runner's compiler; off only to build games
  // that test how the runner reports code errors.
  bool check_code = true;
};

// Reads and checks the whole folder. Throws PackError listing every problem found, one
// located line each (warnings after the errors); warnings of a folder that loads are
// left in `warnings`.
Project LoadProject(const std::string& dir, const LoadOptions& options = {});

// Parts of LoadProject, one per source file.
void ListResources(Project& project, const TomlTable* game);
void LoadMedia(Project& project);
void LoadBehaviour(Project& project);
void LoadRooms(Project& project);
void LoadGameFile(Project& project, const TomlTable& game);
void LoadFonts(Project& project);
void LoadExtensionPackages(Project& project, const TomlTable& game);
// The checks over the whole folder once it is read: name clashes, parent cycles, and
// files and folders that are misnamed or unused.
void CheckProjectNames(Project& project);
void SurveyProjectFolder(Project& project);

}  // namespace qv
