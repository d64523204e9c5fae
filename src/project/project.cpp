/*
 * Finds every resource of a project folder and drives the whole load. ListResources scans each
 * kind's folder with FindResources, sorts the finds by name, reorders them by game.toml [order]
 * and applies [names], storing one list per kind in Project.files. Those lists fix every index
 * before any file is read, so IndexOf and Reference can resolve names anywhere. LoadProject then
 * runs the loaders in a fixed order and gathers located errors and warnings in the Project. If any
 * error was found, it throws one PackError listing all of them.
 */
#include "project/project.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "project/code_check.h"
#include "project/near_names.h"
#include "project/pack_error.h"
#include "project/sprite_masks.h"
#include "project/toml_table.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

// One row per resource kind: its folder under the project, the name used in messages, the
// extensions it accepts, and the layout phrase quoted in error messages.
struct KindFolder {
  Kind kind;
  const char* folder;
  const char* name;
  std::vector<std::string> extensions;  // "": a folder
  const char* layout;                   // how a resource of the kind is stored
};

// Built once on first call. The row order is the order in which ListResources fills the kinds and
// FolderNames lists the folders.
const std::vector<KindFolder>& KindFolders() {
  static const std::vector<KindFolder> folders = {
      {Kind::kSprite, "sprites", "sprite", {".png", ""}, "sprites/NAME.png or a folder sprites/NAME/ of .png frames"},
      {Kind::kBackground, "backgrounds", "background", {".png"}, "backgrounds/NAME.png"},
      {Kind::kSound, "sounds", "sound", {".wav", ".mid", ".midi", ".mp3", ".ogg"}, "sounds/NAME.wav, .mid, .midi, .mp3 or .ogg"},
      {Kind::kPath, "paths", "path", {".toml"}, "paths/NAME.toml"},
      {Kind::kScript, "scripts", "script", {".qvs"}, "scripts/NAME.qvs"},
      {Kind::kFont, "fonts", "font", {".toml"}, "fonts/NAME.toml, with its picture fonts/NAME.png"},
      {Kind::kTimeLine, "timelines", "time line", {".toml"}, "timelines/NAME.toml"},
      {Kind::kObject, "objects", "object", {".toml"}, "objects/NAME.toml"},
      {Kind::kRoom, "rooms", "room", {".toml"}, "rooms/NAME.toml"},
  };
  return folders;
}

// The folder names, used to spot unknown keys in [order] and [names] and to suggest the nearest
// one.
std::vector<std::string> FolderNames() {
  std::vector<std::string> names;
  for (const KindFolder& k : KindFolders()) names.push_back(k.folder);
  return names;
}

// "_a1" and "hero2" pass, while "", "2hero" and "my-hero" fail. Passing unsigned char keeps the
// ctype calls defined for bytes above 127.
bool IsIdentifier(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// rfind with position 0 only tests whether the name starts with '.', so ".git" and ".DS_Store" are
// hidden.
bool IsHidden(const fs::path& entry) { return entry.filename().string().rfind('.', 0) == 0; }

// Entries of a folder in name order, hidden ones left out, so messages come in a fixed order.
std::vector<fs::directory_entry> Entries(const fs::path& folder) {
  std::vector<fs::directory_entry> out;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (!IsHidden(entry.path())) out.push_back(entry);
  // All entries share one folder, so comparing whole paths sorts them by file name.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.path() < b.path(); });
  return out;
}

// Sprite, background and sound option files sit beside the resource they describe; alone,
// an option file is the resource (a sprite without images, a sound without data).
bool HasSideFiles(const KindFolder& k) {
  return k.kind == Kind::kSprite || k.kind == Kind::kBackground || k.kind == Kind::kSound;
}

// Only a lower-case leading vowel takes "an", which gives "an object" but "a sprite" and "a time
// line".
std::string WithArticle(const std::string& noun) {
  return (std::string("aeiou").find(noun[0]) != std::string::npos ? "an " : "a ") + noun;
}

// Used for the extension hint, which maps ".PNG" to ".png".
std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Whether the resource an option file describes is there.
bool SideFileHasResource(const KindFolder& k, const fs::path& side) {
  // Each accepted extension in turn replaces the option file's extension. The empty one removes
  // it, so sprites/hero.toml is tested as sprites/hero.png and then as the folder sprites/hero.
  for (const std::string& ext : k.extensions) {
    fs::path resource = side;
    resource.replace_extension(ext);
    if (ext.empty() ? fs::is_directory(resource) : fs::is_regular_file(resource)) return true;
  }
  return false;
}

// What a sprite folder holds besides its .png frames and its masks folder is not read.
void SurveySpriteFolder(Project& project, const fs::path& folder) {
  for (const fs::directory_entry& entry : Entries(folder)) {
    // Only the masks subfolder is looked into; any other subfolder is warned about by the check
    // below.
    if (entry.is_directory() && entry.path().filename() == kMaskFolder) {
      for (const fs::directory_entry& mask : Entries(entry.path()))
        if (mask.is_directory() || mask.path().extension() != ".png")
          project.Warn(mask.path().string(), 0, "not read: the masks of a sprite are the .png files of its masks folder");
      continue;
    }
    if (entry.is_directory() || entry.path().extension() != ".png")
      project.Warn(entry.path().string(), 0, "not read: the frames of a sprite are the .png files of its folder");
  }
}

// Each entry goes through these tests in order: option file beside its resource, font picture,
// wrong extension, bad name, duplicate name. Only an entry that passes all of them is recorded.
// For example, sprites/hero.png with sprites/hero.toml records "hero" from the .png and skips the
// .toml. A lone sprites/ghost.toml is recorded as "ghost" with the .toml as its path.
std::vector<ResourceFile> FindResources(Project& project, const KindFolder& k) {
  fs::path folder = (fs::path(project.dir) / k.folder).lexically_normal();
  std::vector<ResourceFile> found;
  // A missing folder only means the project has no resources of that kind; it is not an error.
  if (!fs::exists(folder)) return found;
  if (!fs::is_directory(folder)) {
    project.Error(folder.string(), 0, std::string("expected a folder holding ") + k.layout);
    return found;
  }
  for (const fs::directory_entry& entry : Entries(folder)) {
    const std::string path = entry.path().string();
    std::string ext = entry.is_directory() ? "" : entry.path().extension().string();
    // An option file with no resource beside it stands for the resource itself, so it is kept even
    // though .toml is not among the kind's extensions.
    const bool lone_options = ext == ".toml" && HasSideFiles(k) && !SideFileHasResource(k, entry.path());
    if (ext == ".toml" && HasSideFiles(k) && !lone_options) continue;
    // A font's .png is never a resource entry itself. It is only checked for a .toml beside it,
    // and the .toml is what gets recorded.
    if (ext == ".png" && k.kind == Kind::kFont) {  // a font's picture, beside its description
      fs::path description = entry.path();
      description.replace_extension(".toml");
      if (!fs::is_regular_file(description))
        project.Error(path, 0, "a font picture without its description " + description.filename().string() +
                                   " (a font is " + k.layout + ")");
      continue;
    }
    // A lone option file skips the extension test. A wrong extension that matches once lowered
    // gets a hint, so "Hero.PNG" suggests 'Hero.png'.
    if (!lone_options && std::find(k.extensions.begin(), k.extensions.end(), ext) == k.extensions.end()) {
      std::string hint;
      if (!ext.empty() && std::find(k.extensions.begin(), k.extensions.end(), Lower(ext)) != k.extensions.end())
        hint = " (did you mean '" + entry.path().stem().string() + Lower(ext) + "'?)";
      project.Error(path, 0, std::string(entry.is_directory() ? "a folder" : "a file") + " that is not " +
                                 WithArticle(k.name) + ": " + WithArticle(k.name) + " is " + k.layout + hint);
      continue;
    }
    // A folder's stem is its whole name. A file "a.b.png" has stem "a.b", which the identifier
    // test below refuses.
    std::string name = entry.path().stem().string();
    if (!IsIdentifier(name)) {
      project.Error(path, 0, "a resource name is letters, digits and '_', not starting with a digit");
      continue;
    }
    // Entries arrive sorted by path, so the folder sprites/hero comes before sprites/hero.png; the
    // .png is then the second "hero" and gets the error.
    auto same = std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.name == name; });
    if (same != found.end()) {
      project.Error(path, 0, std::string("a second ") + k.name + " named '" + name + "' (the first is " + same->path + ")");
      continue;
    }
    if (k.kind == Kind::kSprite && entry.is_directory()) SurveySpriteFolder(project, entry.path());
    // The game name starts equal to the project name; ApplyGameNames may change it later.
    found.push_back({name, path, name});
  }
  // Index order is name order, whatever the extensions or folders the resources came from.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return found;
}

// Resources listed in [order] come first, in that order; the rest follow by name.
void ApplyOrder(Project& project, const KindFolder& k, const TomlTable& order, std::vector<ResourceFile>& found) {
  std::vector<ResourceFile> ordered;
  std::vector<std::string> names;
  for (const ResourceFile& f : found) names.push_back(f.name);
  for (const std::string& name : order.Strings(k.folder)) {
    if (name.empty()) {  // an empty slot: its index stays unused
      // A default ResourceFile has an empty path, so IsEmptySlot holds and the index stays
      // reserved with no resource.
      ordered.push_back({});
      continue;
    }
    auto it = std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.name == name; });
    if (it != found.end()) {
      ordered.push_back(*it);
      found.erase(it);
    } else if (std::any_of(ordered.begin(), ordered.end(), [&](const auto& f) { return f.name == name; })) {
      project.Error(order.File(), order.Line(k.folder), "'" + std::string(k.folder) + "': '" + name + "' is listed twice");
    } else {
      project.Error(order.File(), order.Line(k.folder), "'" + std::string(k.folder) + "': no " + k.name + " named '" +
                                                            name + "'" + DidYouMean(name, names));
    }
  }
  ordered.insert(ordered.end(), found.begin(), found.end());
  found = std::move(ordered);
}

// game.toml [names]: the game's own names of resources whose names cannot be file names.
void ApplyGameNames(Project& project, const TomlTable& game) {
  // Each key of [names] is a resource folder whose subtable maps a project name to the game's
  // name, for example [names.sprites] with hero = "Hero Sprite".
  std::optional<TomlTable> names = game.Table("names");
  if (!names) return;
  std::vector<std::string> folders = FolderNames();
  for (const std::string& folder : names->Keys()) {
    auto k = std::find_if(KindFolders().begin(), KindFolders().end(), [&](const KindFolder& kf) { return folder == kf.folder; });
    if (k == KindFolders().end()) {
      project.Error(names->File(), names->Line(folder),
                    "unknown key '" + folder + "' in [names]: not a resource folder" + DidYouMean(folder, folders));
      continue;
    }
    std::optional<TomlTable> table = names->Table(folder);
    // ListResources calls this only after every kind's list is stored, so these lists are final.
    auto& files = project.files[size_t(k->kind)];
    for (const std::string& name : table->Keys()) {
      auto it = std::find_if(files.begin(), files.end(), [&](const ResourceFile& f) { return f.name == name; });
      if (it == files.end()) {
        project.Error(table->File(), table->Line(name), "'" + name + "': no " + k->name + " named '" + name + "'" +
                                                            DidYouMean(name, project.Names(k->kind)));
        continue;
      }
      it->game_name = table->String(name);
      // This flag lets the name clash checks turn a clash into a warning instead of an error.
      it->named_in_game_toml = true;
    }
  }
}

}  // namespace

// A kind without a row, such as kCount, is called "resource".
const char* KindName(Kind kind) {
  for (const KindFolder& k : KindFolders())
    if (k.kind == kind) return k.name;
  return "resource";
}

void CheckNotNegative(Project& project, const TomlTable& t, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    // A missing key counts as 0 and passes.
    double value = t.Has(key) ? t.Real(key, 0) : 0;
    if (value >= 0) continue;
    // A whole value prints as an integer, so -3.0 shows as "-3", while -2.5 shows through
    // std::to_string as "-2.500000". The -1e15 bound keeps the int64_t conversion in range.
    std::string shown = value == std::floor(value) && value > -1e15 ? std::to_string(int64_t(value)) : std::to_string(value);
    project.Error(t.File(), t.Line(key), "'" + std::string(key) + "': must be 0 or more, not " + shown);
  }
}

std::vector<std::string> Project::Names(Kind kind) const {
  std::vector<std::string> names;
  for (const ResourceFile& f : Files(kind))
    if (!f.IsEmptySlot()) names.push_back(f.name);
  return names;
}

// An empty name returns -1 before the search, so empty slots, whose name is empty, never match.
// Otherwise the first entry with that name gives the index.
int32_t Project::IndexOf(Kind kind, const std::string& name) const {
  const auto& list = Files(kind);
  if (name.empty()) return -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return int32_t(i);
  return -1;
}

int32_t Project::Reference(Kind kind, const TomlTable& table, const std::string& key) {
  // A number is returned as given, with -1 as the default; it is not looked up in the list.
  if (table.Has(key) && !table.IsString(key)) return table.Int32(key, -1);
  std::string name = table.String(key);
  if (name.empty()) return -1;
  int32_t index = IndexOf(kind, name);
  if (index < 0)
    Error(table.File(), table.Line(key),
          "'" + key + "': no " + KindName(kind) + " named '" + name + "'" + DidYouMean(name, Names(kind)));
  return index;
}

std::string Project::PathOf(const std::string& relative) const {
  return (fs::path(dir) / relative).lexically_normal().string();
}

// Unknown [order] keys are reported first. Each kind's list is stored even after errors, so later
// steps still see every index. [names] comes last because it looks names up in the stored lists.
void ListResources(Project& project, const TomlTable* game) {
  std::optional<TomlTable> order;
  if (game) order = game->Table("order");
  if (order) {
    std::vector<std::string> folders = FolderNames();
    for (const std::string& key : order->Keys())
      if (std::find(folders.begin(), folders.end(), key) == folders.end())
        project.Error(order->File(), order->Line(key), "unknown key '" + key + "' in [order]" + DidYouMean(key, folders));
  }
  for (const KindFolder& k : KindFolders()) {
    std::vector<ResourceFile> found = FindResources(project, k);
    if (order && order->Has(k.folder)) ApplyOrder(project, k, *order, found);
    project.files[size_t(k.kind)] = std::move(found);
  }
  if (game) ApplyGameNames(project, *game);
}

// Reports what sits at the top of the project folder but is not read.
void SurveyProjectFolder(Project& project) {
  std::vector<std::string> folders = FolderNames();
  std::set<std::string> used_tops;
  for (const std::string& used : project.used_paths) {
    fs::path normal = fs::path(used).lexically_normal();
    // Only the first part of each path game.toml names counts, so "music/theme.ogg" keeps the
    // folder "music" from being reported as unused.
    if (!normal.empty()) used_tops.insert(normal.begin()->string());
  }
  for (const fs::directory_entry& entry : Entries(project.dir)) {
    const std::string name = entry.path().filename().string();
    const std::string path = entry.path().lexically_normal().string();
    if (std::find(folders.begin(), folders.end(), name) != folders.end() || used_tops.count(name)) continue;
    // A folder whose name is near a resource folder's name is an error with a suggestion; any
    // other stray folder is only a warning. Other plain files than .toml files are not reported.
    if (entry.is_directory()) {
      if (std::optional<std::string> near = NearestName(name, folders))
        project.Error(path, 0, "not a folder of resources (did you mean '" + *near + "'?)");
      else
        project.Warn(path, 0, "a folder the project does not use");
    } else if (entry.path().extension() == ".toml" && name != "game.toml") {
      project.Error(path, 0, "not read: the game's settings are in game.toml and resources in their folders" +
                                 DidYouMean(name, {"game.toml"}));
    }
  }
}

Project LoadProject(const std::string& dir, const LoadOptions& options) {
  // This failure is thrown at once rather than gathered with the others, because there is nothing
  // to read.
  if (!fs::is_directory(dir)) throw PackError(dir, 0, "not a project folder");
  Project project;
  project.dir = dir;
  try {
    std::string game_path = project.PathOf("game.toml");
    std::optional<TomlTable> game;
    // game.toml is optional. When it is present, a parse failure throws PackError, which the catch
    // below adds to the errors.
    if (fs::exists(game_path)) game = TomlTable::ParseFile(game_path);
    ListResources(project, game ? &*game : nullptr);
    // Triggers come first: objects name them in their events.
    if (game) LoadGameFile(project, *game);
    LoadMedia(project);
    LoadBehaviour(project);
    LoadRooms(project);
    // When nothing filled room_order, the rooms run in index order.
    if (project.data.room_order.empty()) {
      for (int32_t i = 0; i < project.data.rooms.Count(); ++i) project.data.room_order.push_back(i);
    }
    // Still empty here means there are no rooms at all.
    if (project.data.room_order.empty()) throw PackError(dir, 0, "a game needs at least one room (rooms/NAME.toml)");
    // The whole-folder checks need all game data filled, so they follow the loaders.
    CheckProjectNames(project);
    SurveyProjectFolder(project);
    if (options.check_code) CheckProjectCode(project);
  } catch (const PackError& e) {
    project.errors.push_back(e.what());
  }
  // Errors come first, then warnings, in one exception. A load with only warnings returns them in
  // project.warnings.
  if (!project.errors.empty()) {
    std::vector<std::string> lines = project.errors;
    lines.insert(lines.end(), project.warnings.begin(), project.warnings.end());
    throw PackError(lines);
  }
  return project;
}

}  // namespace qv
