#include "project/project.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "project/pack_error.h"
#include "project/toml_table.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

struct KindFolder {
  Kind kind;
  const char* folder;
  const char* name;
  std::vector<std::string> extensions;  // empty: a folder entry of any kind
};

const std::vector<KindFolder>& KindFolders() {
  static const std::vector<KindFolder> folders = {
      {Kind::kSprite, "sprites", "sprite", {".png", ""}},
      {Kind::kBackground, "backgrounds", "background", {".png"}},
      {Kind::kSound, "sounds", "sound", {".wav", ".mid", ".midi", ".mp3", ".ogg"}},
      {Kind::kPath, "paths", "path", {".toml"}},
      {Kind::kScript, "scripts", "script", {".qvs"}},
      {Kind::kFont, "fonts", "font", {".toml"}},
      {Kind::kTimeLine, "timelines", "time line", {".toml"}},
      {Kind::kObject, "objects", "object", {".toml"}},
      {Kind::kRoom, "rooms", "room", {".toml"}},
  };
  return folders;
}

bool IsIdentifier(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Sprite, background and sound option files sit beside the resource they describe; alone,
// an option file is the resource (a sprite without images, a sound without data). A font's
// picture sits beside its description.
bool IsSideFile(const KindFolder& k, const fs::path& entry) {
  if (k.kind == Kind::kFont) return entry.extension() == ".png";
  return entry.extension() == ".toml" && (k.kind == Kind::kSprite || k.kind == Kind::kBackground || k.kind == Kind::kSound);
}

bool HasMedia(const fs::path& side_file) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(side_file.parent_path(), ec))
    if (entry.path() != side_file && entry.path().stem() == side_file.stem()) return true;
  return false;
}

// game.toml [names]: the game's own names of resources whose names cannot be file names.
void ApplyGameNames(Project& project, const TomlTable& game) {
  std::optional<TomlTable> names = game.Table("names");
  if (!names) return;
  for (const std::string& folder : names->Keys()) {
    auto k = std::find_if(KindFolders().begin(), KindFolders().end(), [&](const KindFolder& kf) { return folder == kf.folder; });
    if (k == KindFolders().end()) names->Fail(folder, "not a resource folder");
    std::optional<TomlTable> table = names->Table(folder);
    for (const std::string& name : table->Keys()) {
      auto& files = project.files[size_t(k->kind)];
      auto it = std::find_if(files.begin(), files.end(), [&](const ResourceFile& f) { return f.name == name; });
      if (it == files.end()) table->Fail(name, std::string("no ") + k->name + " named '" + name + "'");
      it->game_name = table->String(name);
    }
  }
}

}  // namespace

const char* KindName(Kind kind) {
  for (const KindFolder& k : KindFolders())
    if (k.kind == kind) return k.name;
  return "resource";
}

int32_t Project::IndexOf(Kind kind, const std::string& name) const {
  const auto& list = Files(kind);
  if (name.empty()) return -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return int32_t(i);
  return -1;
}

int32_t Project::Reference(Kind kind, const TomlTable& table, const std::string& key) const {
  if (table.Has(key) && !table.IsString(key)) return table.Int32(key, -1);
  std::string name = table.String(key);
  if (name.empty()) return -1;
  int32_t index = IndexOf(kind, name);
  if (index < 0) table.Fail(key, std::string("no ") + KindName(kind) + " named '" + name + "'");
  return index;
}

void ListResources(Project& project, const TomlTable* game) {
  std::optional<TomlTable> order;
  if (game) order = game->Table("order");
  for (const KindFolder& k : KindFolders()) {
    fs::path folder = fs::path(project.dir) / k.folder;
    std::vector<ResourceFile> found;
    if (fs::is_directory(folder)) {
      for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::string ext = entry.is_directory() ? "" : entry.path().extension().string();
        if (IsSideFile(k, entry.path()) && (k.kind == Kind::kFont || HasMedia(entry.path()))) continue;
        bool alone = IsSideFile(k, entry.path());
        if (!alone && std::find(k.extensions.begin(), k.extensions.end(), ext) == k.extensions.end())
          throw PackError(entry.path().string(), 0, std::string("not a ") + k.name + " file");
        std::string name = entry.path().stem().string();
        if (!IsIdentifier(name))
          throw PackError(entry.path().string(), 0, "a resource name is letters, digits and '_', not starting with a digit");
        for (const ResourceFile& other : found)
          if (other.name == name) throw PackError(entry.path().string(), 0, std::string("a second ") + k.name + " named '" + name + "'");
        found.push_back({name, entry.path().string(), name});
      }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    if (order && order->Has(k.folder)) {
      std::vector<ResourceFile> ordered;
      for (const std::string& name : order->Strings(k.folder)) {
        if (name.empty()) {  // an empty slot: its index stays unused
          ordered.push_back({});
          continue;
        }
        auto it = std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.name == name; });
        if (it == found.end()) order->Fail(k.folder, std::string("no ") + k.name + " named '" + name + "'");
        ordered.push_back(*it);
        found.erase(it);
      }
      ordered.insert(ordered.end(), found.begin(), found.end());
      found = std::move(ordered);
    }
    project.files[size_t(k.kind)] = std::move(found);
  }
  if (game) ApplyGameNames(project, *game);
}

Project LoadProject(const std::string& dir) {
  if (!fs::is_directory(dir)) throw PackError(dir, 0, "not a project folder");
  Project project;
  project.dir = dir;
  std::string game_path = (fs::path(dir) / "game.toml").string();
  std::optional<TomlTable> game;
  if (fs::exists(game_path)) game = TomlTable::ParseFile(game_path);
  ListResources(project, game ? &*game : nullptr);
  // Triggers come first: objects name them in their events.
  if (game) LoadGameFile(project, *game);
  LoadMedia(project);
  LoadBehaviour(project);
  LoadRooms(project);
  if (project.data.room_order.empty()) {
    for (int32_t i = 0; i < project.data.rooms.Count(); ++i) project.data.room_order.push_back(i);
  }
  if (project.data.room_order.empty()) throw PackError(dir, 0, "a game needs at least one room (rooms/NAME.toml)");
  return project;
}

}  // namespace qv
