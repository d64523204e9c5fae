// game.toml of a written project: id, settings, constants, triggers, included files,
// game information, the order of resources and the game's own names.
#include <algorithm>
#include <cstdio>
#include <set>

#include "project/project_writer_parts.h"
#include "project/windows_1252.h"
#include "resources/safe_names.h"

namespace qv {

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// WriteOrderAndNames pairs kFolders[k] with w.stems[k] and names[k], so this list must follow the
// Kind index order. UsableSourcePath also reads it to keep included files out of resource folders.
const char* const kFolders[] = {"sprites", "backgrounds", "sounds", "paths", "scripts",
                                "fonts",   "timelines",   "objects", "rooms"};

std::string Bool(bool v) { return v ? "true" : "false"; }

// Colours the reader takes lie in 0..0xFFFFFF.
std::string Colour(ProjectWriter& w, const std::string& where, int32_t bgr) {
  // Out-of-range values are warned about and then masked. For example, 0x1FF0000 is written as
  // 0xFF0000, and -1 becomes 0xFFFFFF.
  if (bgr < 0 || bgr > 0xFFFFFF) {
    w.Warn(where, "colour " + std::to_string(bgr) + " lies outside 0..0xFFFFFF; only its low 24 bits are kept");
  }
  return TomlColour(bgr & 0xFFFFFF);
}

// An absent picture writes neither a file nor a key. A present picture with a non-positive size is
// warned about and dropped. Otherwise it is saved at `file` and the key points to that path.
void Picture(ProjectWriter& w, Fields& out, const char* key, const std::optional<TBitmap32>& picture,
             const char* file) {
  if (!picture) return;
  if (picture->width <= 0 || picture->height <= 0) {
    w.Warn(std::string("settings ") + key, "an empty picture cannot be a PNG file and is left out");
    return;
  }
  w.MakeFolder("loading");
  w.WritePng(file, *picture);
  out.push_back({key, TomlString(file)});
}

void WriteSettings(ProjectWriter& w, TomlWriter& t) {
  const GameSettings& s = w.data.settings;
  // A default-constructed GameSettings is the baseline: each setting is written only when it
  // differs from that default, and the pictures are written only when present.
  const GameSettings d;
  Fields f;
  auto flag = [&](const char* key, bool v, bool dv) {
    if (v != dv) f.push_back({key, Bool(v)});
  };
  auto number = [&](const char* key, int32_t v, int32_t dv) {
    if (v != dv) f.push_back({key, std::to_string(v)});
  };
  flag("fullscreen", s.full_screen, d.full_screen);
  flag("interpolation", s.interpolation, d.interpolation);
  flag("no_border", s.no_border, d.no_border);
  flag("show_cursor", s.display_cursor, d.display_cursor);
  number("scaling", s.scaling, d.scaling);
  flag("sizeable", s.sizeable, d.sizeable);
  flag("stay_on_top", s.stay_on_top, d.stay_on_top);
  if (s.window_colour != d.window_colour) f.push_back({"window_colour", Colour(w, "settings", s.window_colour)});
  flag("set_display_mode", s.set_display_mode, d.set_display_mode);
  number("colour_depth", s.colour_depth, d.colour_depth);
  number("resolution", s.resolution, d.resolution);
  number("frequency", s.frequency, d.frequency);
  flag("no_caption_buttons", s.no_caption_buttons, d.no_caption_buttons);
  flag("vsync", s.synchronisation, d.synchronisation);
  flag("disable_screensaver", s.disable_screen_savers, d.disable_screen_savers);
  flag("f4_fullscreen", s.f4_switches_full_screen, d.f4_switches_full_screen);
  flag("f1_information", s.f1_shows_game_information, d.f1_shows_game_information);
  flag("esc_ends_game", s.esc_ends_game, d.esc_ends_game);
  flag("f5_save_f6_load", s.f5_saves_f6_loads, d.f5_saves_f6_loads);
  flag("f9_screenshot", s.f9_takes_screenshot, d.f9_takes_screenshot);
  flag("close_button_is_esc", s.close_button_acts_as_esc, d.close_button_acts_as_esc);
  number("priority", s.priority, d.priority);
  flag("freeze_on_focus_loss", s.freeze_when_focus_lost, d.freeze_when_focus_lost);
  flag("progress_bar", s.progress_bar, d.progress_bar);
  Picture(w, f, "back_bar_picture", s.back_bar_picture, "loading/back_bar.png");
  Picture(w, f, "front_bar_picture", s.front_bar_picture, "loading/front_bar.png");
  Picture(w, f, "loading_picture", s.loading_picture, "loading/picture.png");
  flag("loading_transparent", s.transparent, d.transparent);
  number("loading_translucency", s.translucency, d.translucency);
  flag("scale_progress_bar", s.scale_progress_bar, d.scale_progress_bar);
  flag("display_errors", s.display_error_messages, d.display_error_messages);
  flag("log_errors", s.write_error_messages, d.write_error_messages);
  flag("abort_on_error", s.abort_on_all_errors, d.abort_on_all_errors);
  flag("uninitialised_is_zero", s.uninitialised_variables_are_zero, d.uninitialised_variables_are_zero);
  // When every setting matches its default, no [settings] table is written at all.
  if (f.empty()) return;
  t.Table("settings");
  for (const auto& [key, value] : f) t.Value(key, value);
}

// Every trigger slot gets a [[triggers]] entry, and empty slots are marked empty = true, so the
// position of each entry equals the trigger's index.
void WriteTriggers(ProjectWriter& w, TomlWriter& t) {
  static const char* const kMoments[] = {"step", "begin_step", "end_step"};
  std::set<std::string> names;
  for (int32_t i = 0; i < w.data.triggers.Count(); ++i) {
    t.ArrayTable("triggers");
    const CTrigger* trigger = w.data.triggers.Get(i);
    if (!trigger) {
      t.Bool("empty", true);
      continue;
    }
    // Only non-empty names are checked for duplicates. A duplicate is still written after the
    // warning.
    if (!trigger->name.empty() && !names.insert(trigger->name).second)
      w.Warn("trigger " + std::to_string(i), "a second trigger named '" + trigger->name + "': packing refuses it");
    t.String("name", trigger->name);
    t.String("condition", trigger->condition);
    // Moments 0 to 2 are written by name; any other value is written as its integer.
    if (trigger->moment >= 0 && trigger->moment <= 2) t.String("moment", kMoments[trigger->moment]);
    else t.Int("moment", trigger->moment);
    if (!trigger->constant_name.empty()) t.String("constant", trigger->constant_name);
  }
}

// A source path is kept as the file's place in the project when it is a plain relative
// path that no resource folder uses.
bool UsableSourcePath(const std::string& path) {
  // For example, "data/level1.txt" is accepted. "level1.txt" at the top, "sprites/a.png", "./x",
  // "a//b" and paths with a backslash or Windows-reserved characters are all refused.
  if (path.empty() || !IsSafeRelativeName(path, true) || path.find('\\') != std::string::npos) return false;
  if (path.find_first_of(":*?\"<>|") != std::string::npos || !IsValidUtf8(path)) return false;
  if (path.back() == '/' || path.find("//") != std::string::npos || path[0] == '.') return false;
  std::string first = path.substr(0, path.find('/'));
  // A path without a slash is its own first component, so this check catches top-level files.
  if (first == path) return false;  // a file at the top could meet game.toml or a folder
  for (const char* folder : kFolders)
    if (first == folder) return false;
  return first != "loading" && first != "extensions" && first != "included";
}

// Each included file's bytes are written under a chosen place, and its attributes are written as
// [[included_files]], with most keys omitted when they hold their usual value.
void WriteIncludedFiles(ProjectWriter& w, TomlWriter& t) {
  std::set<std::string> taken;
  for (const auto& file : w.data.included_files) {
    // Null entries are skipped and leave no array entry, unlike empty trigger slots.
    if (!file) continue;
    const CDataFile& f = *file;
    t.ArrayTable("included_files");
    // Only files that are both stored and have data present get a file on disk and a file key.
    const bool carried = f.stored && f.data_present;
    std::string place;
    if (carried) {
      // The original source path is reused when it is usable and not already claimed by an earlier
      // file; otherwise the file gets a unique sanitized name under included/.
      place = UsableSourcePath(f.source_path) && !taken.count(f.source_path)
                  ? f.source_path
                  : "included/" + SafeFileName(f.file_name, taken);
      taken.insert(place);
      w.WriteFile(place, std::string_view(reinterpret_cast<const char*>(f.data.data()), f.data.size()));
      t.String("file", place);
    }
    t.String("name", f.file_name);
    // When the file is not carried, place is empty, so any non-empty source path is written.
    if (f.source_path != place) t.String("source", f.source_path);
    if (!f.stored) t.Bool("stored", false);
    if (!f.data_present) t.Bool("data_present", false);
    // size is written only when the recorded size disagrees with the number of bytes held.
    if (f.size != int32_t(f.data.size())) t.Int("size", f.size);
    static const char* const kExports[] = {"none", "temp", "working", "folder"};
    // Out-of-range export kinds write no export key; only a warning is added.
    if (f.export_kind >= 0 && f.export_kind <= 3) t.String("export", kExports[f.export_kind]);
    else w.Warn("included file " + f.file_name, "export kind " + std::to_string(f.export_kind) + " is written as \"working\"");
    if (!f.export_folder.empty()) t.String("folder", f.export_folder);
    if (f.overwrite) t.Bool("overwrite", true);
    if (!f.free_after_export) t.Bool("free_after_export", false);
    if (!f.remove_at_game_end) t.Bool("remove_at_end", false);
  }
}

// Writes an [information] table only when the game information differs from a default
// GameInformation, and then only the fields that differ.
void WriteInformation(ProjectWriter& w, TomlWriter& t) {
  const GameInformation& i = w.data.game_information;
  const GameInformation d;
  if (i == d) return;
  t.Table("information");
  // Text with a newline, or text that is not valid UTF-8, goes to a file. A "{\rtf" prefix (rfind
  // at position 0 tests for a prefix) selects information.rtf; otherwise information.txt is used.
  if (i.text.find('\n') != std::string::npos || !IsValidUtf8(i.text)) {
    const char* file = i.text.rfind("{\\rtf", 0) == 0 ? "information.rtf" : "information.txt";
    w.WriteFile(file, i.text);
    t.String("file", file);
  } else if (!i.text.empty()) {
    t.String("text", i.text);
  }
  if (i.caption != d.caption) t.String("caption", i.caption);
  if (i.background_colour != d.background_colour)
    t.Value("background_colour", Colour(w, "information", i.background_colour));
  if (i.in_window != d.in_window) t.Bool("in_window", i.in_window);
  if (i.left != d.left) t.Int("left", i.left);
  if (i.top != d.top) t.Int("top", i.top);
  if (i.width != d.width) t.Int("width", i.width);
  if (i.height != d.height) t.Int("height", i.height);
  if (i.show_border != d.show_border) t.Bool("show_border", i.show_border);
  if (i.sizeable != d.sizeable) t.Bool("sizeable", i.sizeable);
  if (i.stay_on_top != d.stay_on_top) t.Bool("stay_on_top", i.stay_on_top);
  if (i.freeze_game != d.freeze_game) t.Bool("freeze", i.freeze_game);
}

// [order] where index order is not name order or slots are empty; [names] where the
// game's names are not the file names.
void WriteOrderAndNames(ProjectWriter& w, TomlWriter& t, const std::vector<std::string> (&names)[9]) {
  // The [order] header is written before the first kind that needs it, and only once.
  bool order_table = false;
  for (size_t k = 0; k < size_t(Kind::kCount); ++k) {
    const std::vector<std::string>& stems = w.stems[k];
    std::vector<std::string> sorted = stems;
    std::sort(sorted.begin(), sorted.end());
    // A kind is skipped when it has no empty slot and its stems are already in sorted order. For
    // example, ["b", "a"], or ["a", "", "b"] with its empty slot, is listed, and its empty slots
    // appear as "".
    if (std::find(stems.begin(), stems.end(), "") == stems.end() && sorted == stems) continue;
    if (!order_table) t.Table("order");
    order_table = true;
    t.Value(kFolders[k], TomlStrings(stems));
  }
  for (size_t k = 0; k < size_t(Kind::kCount); ++k) {
    bool header = false;
    // names[k] comes from the same array.Count() as w.stems[k], so both vectors share indexes. An
    // entry is written only for an existing resource whose game name differs from its stem; for
    // example, stem Player_1 with name "Player 1".
    for (size_t i = 0; i < w.stems[k].size(); ++i) {
      if (w.stems[k][i].empty() || w.stems[k][i] == names[k][i]) continue;
      if (!header) t.Table(std::string("names.") + kFolders[k]);
      header = true;
      t.String(w.stems[k][i], names[k][i]);
    }
  }
}

// Collects the name of every slot, including empty ones, so that indexes line up with w.stems.
template <class T>
std::vector<std::string> Names(const ResourceArray<T>& array) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < array.Count(); ++i) out.push_back(array.Name(i));
  return out;
}

// Gives 32 uppercase hex digits, two per byte, in stored byte order.
std::string GuidText(const std::array<uint8_t, 16>& guid) {
  std::string out;
  char buffer[4];
  for (uint8_t b : guid) {
    std::snprintf(buffer, sizeof buffer, "%02X", unsigned(b));
    out += buffer;
  }
  return out;
}

// Returns the largest instance id (or tile id, when `tiles` is set) across all existing rooms, and
// never less than `start`.
int32_t HighestId(const GameData& d, bool tiles, int32_t start) {
  int32_t highest = start;
  for (int32_t r = 0; r < d.rooms.Count(); ++r)
    if (const CRoom* room = d.rooms.Get(r)) {
      if (tiles)
        for (const RTile& tile : room->tiles) highest = std::max(highest, tile.id);
      else
        for (const RoomInstance& i : room->instances) highest = std::max(highest, i.id);
    }
  return highest;
}

}  // namespace

// Builds game.toml. It needs w.stems to be filled already, and it also writes the extension
// package files as a side effect.
void WriteGameToml(ProjectWriter& w, const std::string& source) {
  const GameData& d = w.data;
  TomlWriter t;
  t.Comment("A project folder unpacked by qvpack from " + source + ".\n"
            "Pack it with: qvpack THIS_FOLDER -o GAME. The files are described in docs/project-format.md.");
  t.Int("id", d.game_id);
  // An all-zero GUID writes no guid key.
  if (d.game_guid != std::array<uint8_t, 16>{}) t.String("guid", GuidText(d.game_guid));
  if (w.debug_mode) t.Bool("debug", true);

  // The order counts as default only when it is non-empty, has one entry per room slot, and entry
  // i is i for an existing room i. For example, [0, 2, 1] or an empty list is written out.
  bool default_order = !d.room_order.empty() && int32_t(d.room_order.size()) == d.rooms.Count();
  for (size_t i = 0; default_order && i < d.room_order.size(); ++i)
    default_order = d.room_order[i] == int32_t(i) && d.rooms.Exists(int32_t(i));
  if (!default_order) {
    std::vector<std::string> order;
    // A room index with no stem is written as "".
    for (int32_t room : d.room_order) order.push_back(w.Stem(Kind::kRoom, room));
    t.Value("room_order", TomlStrings(order));
  }
  if (!d.library_init_code.empty()) t.Value("library_init_code", TomlStrings(d.library_init_code));
  std::vector<std::string> packages;
  WriteExtensionPackages(w, packages);
  if (!packages.empty()) t.Value("extensions", TomlStrings(packages));
  // last_instance_id and last_tile_id are written only when they differ from the highest id found,
  // with floors of 100000 for instances and 10000000 for tiles.
  if (d.last_instance_id != HighestId(d, false, 100000)) t.Int("last_instance_id", d.last_instance_id);
  if (d.last_tile_id != HighestId(d, true, 10000000)) t.Int("last_tile_id", d.last_tile_id);

  WriteSettings(w, t);
  for (size_t i = 0; i < d.constant_names.size(); ++i) {
    t.ArrayTable("constants");
    t.String("name", d.constant_names[i]);
    // A constant without a matching value is written with an empty value.
    t.String("value", i < d.constant_values.size() ? d.constant_values[i] : std::string());
  }
  WriteTriggers(w, t);
  WriteIncludedFiles(w, t);
  WriteInformation(w, t);
  // The order here must match kFolders and the Kind indexes, since WriteOrderAndNames reads
  // names[k] beside w.stems[k].
  const std::vector<std::string> names[9] = {Names(d.sprites), Names(d.backgrounds), Names(d.sounds),
                                             Names(d.paths),   Names(d.scripts),     Names(d.fonts),
                                             Names(d.timelines), Names(d.objects),  Names(d.rooms)};
  WriteOrderAndNames(w, t, names);
  w.WriteToml("game.toml", t);
}

}  // namespace qv
