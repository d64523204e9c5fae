#pragma once
// A project folder as the builder sees it: the names of every resource with their
// indices (fixed before anything is read, so references may point anywhere), and the
// game data being filled.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "resources/game_data.h"

namespace qv {

class TomlTable;

enum class Kind { kSprite, kBackground, kSound, kPath, kScript, kFont, kTimeLine, kObject, kRoom, kCount };

struct ResourceFile {
  std::string name;       // the project's name for it: what references in the project use
  std::string path;       // the file or folder it comes from; empty for an empty slot
  std::string game_name;  // its name in the game: `name` unless game.toml [names] says otherwise
  bool IsEmptySlot() const { return path.empty(); }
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

  const std::vector<ResourceFile>& Files(Kind kind) const { return files[size_t(kind)]; }
  // Index of a named resource of a kind, -1 when none.
  int32_t IndexOf(Kind kind, const std::string& name) const;
  // Like IndexOf, but "" gives -1, a number is taken as the index itself, and an
  // unknown name fails at `key` of `table`.
  int32_t Reference(Kind kind, const TomlTable& table, const std::string& key) const;
  std::string PathOf(const std::string& relative) const { return dir + "/" + relative; }
};

const char* KindName(Kind kind);

// Reads the whole folder; throws PackError naming the file and line of the first problem.
Project LoadProject(const std::string& dir);

// Parts of LoadProject, one per source file.
void ListResources(Project& project, const TomlTable* game);
void LoadMedia(Project& project);
void LoadBehaviour(Project& project);
void LoadRooms(Project& project);
void LoadGameFile(Project& project, const TomlTable& game);
void LoadFonts(Project& project);
void LoadExtensionPackages(Project& project, const TomlTable& game);

}  // namespace qv
