// game.toml: settings, constants, triggers, included files, game information,
// library initialisation code and the room order.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "project/near_names.h"
#include "project/pack_error.h"
#include "project/png_files.h"
#include "project/project.h"
#include "project/toml_table.h"
#include "resources/data_file.h"
#include "resources/trigger.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

// Returns nullopt for an empty or absent key. Otherwise the path is marked as used, and a missing
// file fails at that key before the PNG is loaded.
std::optional<qv::TBitmap32> Picture(Project& project, const TomlTable& t, const std::string& key) {
  std::string file = t.String(key);
  if (file.empty()) return std::nullopt;
  project.used_paths.insert(file);
  if (!fs::exists(project.PathOf(file))) t.Fail(key, "no file '" + file + "' in the project");
  return LoadPng(project.PathOf(file));
}

// Each setting keeps the value it already has when its key is absent, so the defaults are those of
// the GameSettings passed in.
void LoadSettings(Project& project, const TomlTable& t, qv::GameSettings& s) {
  t.CheckKeys({"fullscreen", "interpolation", "no_border", "show_cursor", "scaling", "sizeable", "stay_on_top",
               "window_colour", "set_display_mode", "colour_depth", "resolution", "frequency",
               "no_caption_buttons", "vsync", "disable_screensaver", "f4_fullscreen", "f1_information",
               "esc_ends_game", "f5_save_f6_load", "f9_screenshot", "close_button_is_esc", "priority",
               "freeze_on_focus_loss", "progress_bar", "back_bar_picture", "front_bar_picture", "loading_picture",
               "loading_transparent", "loading_translucency", "scale_progress_bar", "display_errors", "log_errors",
               "abort_on_error", "uninitialised_is_zero"},
              project.errors);
  s.full_screen = t.Bool("fullscreen", s.full_screen);
  s.interpolation = t.Bool("interpolation", s.interpolation);
  s.no_border = t.Bool("no_border", s.no_border);
  s.display_cursor = t.Bool("show_cursor", s.display_cursor);
  s.scaling = t.Int32("scaling", s.scaling);
  s.sizeable = t.Bool("sizeable", s.sizeable);
  s.stay_on_top = t.Bool("stay_on_top", s.stay_on_top);
  s.window_colour = t.Colour("window_colour", s.window_colour);
  s.set_display_mode = t.Bool("set_display_mode", s.set_display_mode);
  s.colour_depth = t.Int32("colour_depth", s.colour_depth);
  s.resolution = t.Int32("resolution", s.resolution);
  s.frequency = t.Int32("frequency", s.frequency);
  s.no_caption_buttons = t.Bool("no_caption_buttons", s.no_caption_buttons);
  s.synchronisation = t.Bool("vsync", s.synchronisation);
  s.disable_screen_savers = t.Bool("disable_screensaver", s.disable_screen_savers);
  s.f4_switches_full_screen = t.Bool("f4_fullscreen", s.f4_switches_full_screen);
  s.f1_shows_game_information = t.Bool("f1_information", s.f1_shows_game_information);
  s.esc_ends_game = t.Bool("esc_ends_game", s.esc_ends_game);
  s.f5_saves_f6_loads = t.Bool("f5_save_f6_load", s.f5_saves_f6_loads);
  s.f9_takes_screenshot = t.Bool("f9_screenshot", s.f9_takes_screenshot);
  s.close_button_acts_as_esc = t.Bool("close_button_is_esc", s.close_button_acts_as_esc);
  s.priority = t.Int32("priority", s.priority);
  s.freeze_when_focus_lost = t.Bool("freeze_on_focus_loss", s.freeze_when_focus_lost);
  s.progress_bar = t.Bool("progress_bar", s.progress_bar);
  s.back_bar_picture = Picture(project, t, "back_bar_picture");
  s.front_bar_picture = Picture(project, t, "front_bar_picture");
  // Checked after both bar pictures are read: either picture with the progress bar off is refused.
  if (!s.progress_bar && (s.back_bar_picture || s.front_bar_picture))
    t.Fail("progress_bar", "bar pictures are stored only with the progress bar on");
  s.loading_picture = Picture(project, t, "loading_picture");
  s.transparent = t.Bool("loading_transparent", s.transparent);
  s.translucency = t.Int32("loading_translucency", s.translucency);
  s.scale_progress_bar = t.Bool("scale_progress_bar", s.scale_progress_bar);
  s.display_error_messages = t.Bool("display_errors", s.display_error_messages);
  s.write_error_messages = t.Bool("log_errors", s.write_error_messages);
  s.abort_on_all_errors = t.Bool("abort_on_error", s.abort_on_all_errors);
  s.uninitialised_variables_are_zero = t.Bool("uninitialised_is_zero", s.uninitialised_variables_are_zero);
}

// A numeric moment is taken as written. Names map to 0, 1 and 2, and a missing moment means step
// (0). Any other name fails.
int32_t TriggerMoment(const TomlTable& t) {
  if (t.Has("moment") && !t.IsString("moment")) return t.Int32("moment", 0);
  std::string moment = t.String("moment", "step");
  if (moment == "step") return 0;
  if (moment == "begin_step") return 1;
  if (moment == "end_step") return 2;
  t.Fail("moment", "a trigger's moment is \"step\", \"begin_step\" or \"end_step\"");
}

// Reads one included file. Its bytes come from the project only when it is both stored and has
// data present. Otherwise, naming a file is reported, since there is nothing to carry.
std::unique_ptr<qv::CDataFile> LoadIncludedFile(Project& project, const TomlTable& t) {
  t.CheckKeys({"file", "name", "export", "folder", "overwrite", "free_after_export", "remove_at_end", "source",
               "stored", "data_present", "size"},
              project.errors);
  auto f = std::make_unique<qv::CDataFile>();
  std::string source = t.String("file");
  // A file that the game names but does not carry has no file in the project.
  f->stored = t.Bool("stored", true);
  f->data_present = t.Bool("data_present", true);
  if (f->stored && f->data_present) {
    if (source.empty()) t.Fail("file", "an included file names its file");
    project.used_paths.insert(source);
    std::ifstream in(project.PathOf(source), std::ios::binary);
    if (!in) t.Fail("file", "cannot read '" + source + "'");
    f->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } else if (!source.empty()) {
    project.Error(t.File(), t.Line("file"), "'file': an included file that is not stored has no file");
  }
  // The source defaults to 'file', and the name defaults to the last part of that path; for
  // example, data/level1.txt gives level1.txt.
  f->source_path = t.String("source", source);
  f->file_name = t.String("name", fs::path(source).filename().string());
  // The size defaults to the number of bytes read, which is 0 for a file that is not stored.
  f->size = t.Int32("size", int32_t(f->data.size()));
  // Export defaults to working (2). The four names map to 0 to 3, and any other name fails.
  std::string kind = t.String("export", "working");
  if (kind == "none") f->export_kind = 0;
  else if (kind == "temp") f->export_kind = 1;
  else if (kind == "working") f->export_kind = 2;
  else if (kind == "folder") f->export_kind = 3;
  else t.Fail("export", "export is \"none\", \"temp\", \"working\" or \"folder\"");
  f->export_folder = t.String("folder");
  f->overwrite = t.Bool("overwrite", false);
  f->free_after_export = t.Bool("free_after_export", true);
  f->remove_at_game_end = t.Bool("remove_at_end", true);
  return f;
}

void LoadInformation(Project& project, const TomlTable& t, qv::GameInformation& info) {
  t.CheckKeys({"text", "file", "caption", "background_colour", "in_window", "left", "top", "width", "height",
               "show_border", "sizeable", "stay_on_top", "freeze"},
              project.errors);
  info.text = t.String("text");
  // When 'file' is given, its bytes replace the 'text' read above entirely, and the path is marked
  // as used.
  if (t.Has("file")) {
    project.used_paths.insert(t.String("file"));
    std::ifstream in(project.PathOf(t.String("file")), std::ios::binary);
    if (!in) t.Fail("file", "cannot read '" + t.String("file") + "'");
    info.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  info.caption = t.String("caption", info.caption);
  info.background_colour = t.Colour("background_colour", info.background_colour);
  info.in_window = t.Bool("in_window", info.in_window);
  info.left = t.Int32("left", info.left);
  info.top = t.Int32("top", info.top);
  info.width = t.Int32("width", info.width);
  info.height = t.Int32("height", info.height);
  CheckNotNegative(project, t, {"width", "height"});
  info.show_border = t.Bool("show_border", info.show_border);
  info.sizeable = t.Bool("sizeable", info.sizeable);
  info.stay_on_top = t.Bool("stay_on_top", info.stay_on_top);
  info.freeze_game = t.Bool("freeze", info.freeze_game);
}

// The 32 hex digits are checked first, so stoul only ever sees two valid digits. Each pair then
// becomes one byte in order; for example, "a0" gives 160.
std::array<uint8_t, 16> ParseGuid(const TomlTable& t) {
  std::string hex = t.String("guid");
  std::array<uint8_t, 16> guid{};
  if (hex.size() != 32 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    t.Fail("guid", "a guid is 32 hexadecimal digits");
  for (size_t i = 0; i < 16; ++i) guid[i] = uint8_t(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
  return guid;
}

}  // namespace

// Reads game.toml into the project's data. Triggers are registered in trigger_indices here, and
// extension packages are read after the triggers and included files. Room names in room_order are
// resolved through IndexOf, so the rooms must already be known to the project.
void LoadGameFile(Project& project, const TomlTable& game) {
  game.CheckKeys({"id", "guid", "debug", "room_order", "library_init_code", "settings", "constants", "triggers",
                  "included_files", "information", "order", "names", "extensions", "last_instance_id", "last_tile_id"},
                 project.errors);
  qv::GameData& data = project.data;
  data.game_id = game.Int32("id", 0);
  // The guid is set only when given; otherwise data.game_guid keeps its value.
  if (game.Has("guid")) data.game_guid = ParseGuid(game);
  project.debug_mode = game.Bool("debug", false);
  if (auto settings = game.Table("settings")) LoadSettings(project, *settings, data.settings);

  for (const TomlTable& c : game.Tables("constants")) {
    c.CheckKeys({"name", "value"}, project.errors);
    if (c.String("name").empty()) c.Fail("name", "a constant needs a name");
    // Names, values and their two spot lists are pushed in step, so entry i matches across all
    // four.
    data.constant_names.push_back(c.String("name"));
    data.constant_values.push_back(c.String("value", "0"));
    project.sources.constant_names.push_back(c.Spot("name"));
    project.sources.constant_values.push_back(c.Spot("value"));
  }
  for (const TomlTable& t : game.Tables("triggers")) {
    t.CheckKeys({"name", "condition", "moment", "constant", "empty"}, project.errors);
    if (t.Bool("empty", false)) {  // an empty slot keeps the indices of the triggers after it
      // Keys() counts 'empty' itself, so more than one key means the slot carries others.
      if (t.Keys().size() > 1) project.Error(t.File(), t.Line("empty"), "'empty': an empty trigger slot has no other keys");
      project.sources.trigger_conditions.emplace_back();
      project.sources.trigger_constants.emplace_back();
      // A null entry keeps the numbering, and both source lists get an empty entry to stay in step
      // with triggers.
      data.triggers.Add("", nullptr);
      continue;
    }
    auto trigger = std::make_unique<qv::CTrigger>();
    trigger->name = t.String("name");
    trigger->condition = t.String("condition");
    trigger->moment = TriggerMoment(t);
    trigger->constant_name = t.String("constant");
    project.sources.trigger_conditions.push_back(t.Spot("condition"));
    project.sources.trigger_constants.push_back(t.Spot("constant"));
    // A duplicate name is reported and keeps its first index, and an unnamed trigger gets no
    // entry. Count() before Add is this trigger's index, so after two triggers it is 2.
    if (project.trigger_indices.count(trigger->name))
      project.Error(t.File(), t.Line("name"), "a second trigger named '" + trigger->name + "'");
    else if (!trigger->name.empty())
      project.trigger_indices[trigger->name] = data.triggers.Count();
    data.triggers.Add("", std::move(trigger));
  }
  for (const TomlTable& f : game.Tables("included_files")) data.included_files.push_back(LoadIncludedFile(project, f));
  if (auto info = game.Table("information")) LoadInformation(project, *info, data.game_information);
  data.library_init_code = game.Strings("library_init_code");
  // Each init-code string gets its own spot, so entry i of the list matches entry i of
  // library_init_code.
  for (size_t i = 0; i < data.library_init_code.size(); ++i)
    project.sources.library_init_code.push_back(game.ElementSpot("library_init_code", i));
  // These two ids are overwritten only when given, so the project keeps its existing values
  // otherwise.
  if (game.Has("last_instance_id")) project.last_instance_id = game.Int32("last_instance_id", 0);
  if (game.Has("last_tile_id")) project.last_tile_id = game.Int32("last_tile_id", 0);
  LoadExtensionPackages(project, game);
  for (const std::string& room : game.Strings("room_order")) {
    // A name that is not found is reported with a suggestion and skipped. Valid rooms are stored
    // by index in the listed order.
    int32_t index = project.IndexOf(Kind::kRoom, room);
    if (index < 0)
      project.Error(game.File(), game.Line("room_order"),
                    "'room_order': no room named '" + room + "'" + DidYouMean(room, project.Names(Kind::kRoom)));
    else
      data.room_order.push_back(index);
  }
}

}  // namespace qv
