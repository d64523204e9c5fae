/*
 * Builds one game fixture that fills every section and every kind of record with non-default
 * values, including empty slots, null entries and boundary numbers, for round-trip, layout and
 * damage tests. Small helpers make actions, events, extension functions and package files, and the
 * Add functions put records into the game's resource arrays in a fixed order. References between
 * records are plain indexes, so that order matters: actions name script 0 and extension function
 * 2, and room layers and tiles use backgrounds 0 and 1. Values that reading derives are produced
 * by the same calls here, so a record that is written and then read compares equal to its source.
 */
#include "full_game_data.h"

#include "resources/action_function_lookup.h"
#include "resources/extension_script_file.h"

namespace qv::test {

namespace {

// Raw bytes of the text, with no terminator added.
std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Sets every bit of the inclusive rectangle and records it as the mask's box; left 0, top 1, right
// 2, bottom 1 on a 3x2 image sets the three bits of row 1.
TMask MaskOf(const TBitmap32& image, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  TMask mask(image.width, image.height);
  for (int32_t y = top; y <= bottom; ++y)
    for (int32_t x = left; x <= right; ++x) mask.SetBit(x, y, true);
  mask.left = left;
  mask.top = top;
  mask.right = right;
  mask.bottom = bottom;
  return mask;
}

// Library 1 and action id 100 + kind; there is one argument kind of 0 per value, which callers
// override where they need other kinds.
CAction Action(int32_t kind, int32_t execution_type, std::string function_name, std::vector<std::string> values) {
  CAction a;
  a.library_id = 1;
  a.action_id = 100 + kind;
  a.kind = kind;
  a.execution_type = execution_type;
  a.function_name = std::move(function_name);
  a.argument_count = int32_t(values.size());
  a.argument_kinds.assign(values.size(), 0);
  a.argument_values = std::move(values);
  return a;
}

// A single kind 7 action of execution type 2 whose only argument is the code, with argument kind
// 1.
CEvent CodeEvent(std::string code) {
  CEvent e;
  e.actions.push_back(Action(7, 2, "", {std::move(code)}));
  e.actions.back().argument_kinds = {1};
  return e;
}

// Every action kind, with arguments; function ids as reading resolves them.
CEvent EveryActionKind() {
  CEvent e;
  CAction call_script = Action(0, 1, "scr_move", {"4"});
  // Script function ids count from kFirstScriptFunctionId in script order; scr_move is script 0.
  call_script.function_id = kFirstScriptFunctionId + 0;
  call_script.may_be_relative = true;
  call_script.relative = true;
  CAction call_extension = Action(0, 1, "ext_double", {"argument0", "'text'", "\"q\""});
  call_extension.argument_kinds = {0, 2, 2};
  // ext_double has id 2 in MakePackage, so it resolves to kFirstExtensionFunctionId + 2.
  call_extension.function_id = kFirstExtensionFunctionId + 2;
  CAction call_builtin = Action(0, 1, "action_move", {"1", "2", "3", "4", "5", "6", "7", "8"});
  // Eight values with eight different kinds, reaching up to kind 15.
  call_builtin.argument_kinds = {0, 1, 2, 3, 4, 5, 14, 15};
  call_builtin.function_id = FakeBuiltinFunction("action_move");
  call_builtin.has_applies_to = true;
  call_builtin.applies_to = 1;
  CAction question = Action(0, 1, "action_if_variable", {"x", "3", "0"});
  question.is_question = true;
  question.is_not = true;
  question.function_id = FakeBuiltinFunction("action_if_variable");
  // A name no lookup resolves, left with its default function id.
  CAction unknown = Action(0, 1, "no_such_function", {});
  unknown.applies_to = -2;
  CAction code = Action(0, 2, "", {});
  code.code = "x = 1;\r\ny = 2;";
  CAction variable = Action(6, 0, "", {"x", "5"});
  variable.relative = true;
  variable.argument_kinds = {1, 0};
  // The order covers every action kind from 0 to 7 at least once, and index 7 is the kind 5 action
  // the next lines change.
  e.actions = {call_script, call_extension, call_builtin, Action(1, 0, "", {}), question, unknown,
               Action(3, 0, "", {}), Action(5, 0, "", {"3"}), code, Action(2, 0, "", {}), variable,
               Action(4, 0, "", {}), Action(7, 2, "", {"show_debug_message('done');"})};
  e.actions.back().argument_kinds = {1};
  // Fewer kinds than values, as an editor may store them.
  e.actions[7].argument_kinds = {};
  return e;
}

CExtensionFunction Function(std::string name, int32_t id, std::vector<int32_t> types, int32_t result) {
  // The external name starts equal to the name; callers change it where the two must differ.
  CExtensionFunction f;
  f.external_name = name;
  f.name = std::move(name);
  f.id = id;
  f.calling_convention = 12;
  f.argument_count = int32_t(types.size());
  // Zeroing first leaves every slot past the given types at 0, and the argument count follows the
  // number of types.
  f.argument_types.fill(0);
  for (size_t i = 0; i < types.size(); ++i) f.argument_types[i] = types[i];
  f.result_type = result;
  return f;
}

CExtensionPackage MakePackage() {
  CExtensionPackage p;
  p.name = "Pack";
  p.folder_name = "pack_dir";
  // The seed enciphers the package's content block when it is written.
  p.seed = 12345;

  CExtensionFile dll;
  dll.file_name = "lib.dll";
  dll.kind = kExtensionDll;
  dll.initialization_function = "dll_add";
  dll.finalization_function = "dll_name";
  // Function ids 0 and 1 here and 2 and 3 in the script file are distinct across the whole
  // package.
  dll.functions = {Function("dll_add", 0, {2, 2}, 2), Function("dll_name", 1, {1}, 1)};
  dll.functions[0].external_name = "DllAdd";
  dll.functions[1].calling_convention = 11;
  dll.constants = {{"PACK_MAX", "10"}, {"PACK_NAME", "\"pack\""}};
  dll.content = {'M', 'Z', 0, 1, 2, 255, 0, 0, 7};

  CExtensionFile script;
  script.file_name = "funcs.gml";
  script.kind = kExtensionScript;
  script.functions = {Function("ext_double", 2, {2}, 2), Function("ext_hello", 3, {}, 1)};
  script.functions[1].external_name = "ext_hello_impl";
  script.functions[0].code = "return argument0 * 2;";
  script.functions[1].code = "var s;\r\n\r\ns = \"hi\";\r\nreturn s;";
  // The content is composed from the functions' code, so splitting it on read gives the same code
  // back.
  script.content = ComposeScriptFile(script.functions);

  CExtensionFile other;
  other.file_name = "readme.txt";
  other.kind = kExtensionOther;
  other.content = Bytes("read me\r\n");

  CExtensionFile missing;
  missing.file_name = "not_stored.dat";
  // A not-stored file has no content and gets no content block.
  missing.kind = kExtensionNotStored;

  // Tests depend on this order: the script file is files[1], the not-stored file is files[3], and
  // three files are stored.
  p.files = {dll, script, other, missing};
  return p;
}

std::unique_ptr<CTrigger> Trigger(std::string name, std::string condition, int32_t moment, std::string constant) {
  auto t = std::make_unique<CTrigger>();
  t->name = std::move(name);
  t->condition = std::move(condition);
  t->moment = moment;
  t->constant_name = std::move(constant);
  return t;
}

void AddSounds(GameData& g) {
  auto jump = std::make_unique<CSound>();
  jump->kind = 0;
  jump->file_type = ".wav";
  jump->file_name = "C:\\sounds\\jump.wav";
  jump->has_data = true;
  jump->data = {'R', 'I', 'F', 'F', 0, 0, 1};
  jump->effects = 3;
  jump->volume = 0.5;
  jump->pan = -0.25;
  jump->preload = false;
  g.sounds.Add("snd_jump", std::move(jump));
  // A null entry leaves slot 1 empty, so snd_music lands at index 2.
  g.sounds.Add("", nullptr);
  auto music = std::make_unique<CSound>();
  music->kind = 3;
  music->file_type = ".mid";
  g.sounds.Add("snd_music", std::move(music));
}

void AddSprites(GameData& g) {
  auto shared = std::make_unique<CSprite>();
  shared->origin_x = 1;
  shared->origin_y = -2;
  // Two 3x2 images share the one mask, so its box is the sprite's box.
  shared->images = {PatternImage(3, 2, 1), PatternImage(3, 2, 2)};
  shared->masks = {MaskOf(shared->images[0], 0, 1, 2, 1)};
  shared->ComputeDerived();
  g.sprites.Add("spr_shared", std::move(shared));

  auto separate = std::make_unique<CSprite>();
  separate->separate_masks = true;
  separate->images = {PatternImage(32, 32, 3), PatternImage(32, 32, 4)};
  // One mask per image; the sprite's box becomes the union of the two boxes.
  separate->masks = {MaskOf(separate->images[0], 2, 3, 10, 12), MaskOf(separate->images[1], 0, 5, 8, 20)};
  separate->ComputeDerived();
  g.sprites.Add("spr_separate", std::move(separate));

  auto none = std::make_unique<CSprite>();
  none->separate_masks = true;
  // A sprite with no images at all, whose derived size and box must stay zero.
  none->ComputeDerived();
  g.sprites.Add("spr_empty", std::move(none));
}

void AddBackgrounds(GameData& g) {
  auto sky = std::make_unique<CBackground>();
  sky->image = PatternImage(32, 24, 5);
  // Backgrounds 0 and 1 are the indexes the room's layers and tiles refer to.
  g.backgrounds.Add("bg_sky", std::move(sky));
  auto tiles = std::make_unique<CBackground>();
  tiles->image = PatternImage(16, 16, 6);
  g.backgrounds.Add("bg_tiles", std::move(tiles));
}

void AddFont(GameData& g) {
  auto font = std::make_unique<CFont>();
  font->font_name = "Liberation Sans";
  font->size = 10;
  font->bold = true;
  font->first_character = 65;
  font->last_character = 67;
  font->image_width = 16;
  font->image_height = 8;
  for (int c = 65; c <= 67; ++c) {
    const size_t i = size_t(c);
    // Glyph tables are indexed by character code; only codes 65 to 67 are set, at x 0, 5 and 10.
    font->glyph_x[i] = (c - 65) * 5;
    font->glyph_y[i] = 1;
    font->glyph_width[i] = 5;
    font->glyph_height[i] = 7;
    font->glyph_shift[i] = 6;
    font->glyph_offset[i] = -1;
  }
  // 16 * 8 = 128 bytes, one per pixel of the font image; i * 37 wraps in uint8_t, so i = 7 gives
  // 259 - 256 = 3.
  for (int i = 0; i < 16 * 8; ++i) font->image.push_back(uint8_t(i * 37));
  g.fonts.Add("fnt_main", std::move(font));
}

void AddObjects(GameData& g) {
  auto player = std::make_unique<CObject>();
  player->sprite = 0;
  player->solid = true;
  player->visible = false;
  player->depth = -5;
  player->persistent = true;
  player->parent = 1;
  player->mask = 1;
  player->events[kEventCreate][0] = EveryActionKind();
  player->events[kEventAlarm][3] = CodeEvent("alarm[3] = 30;");  // alarms 0..2 stay empty
  player->events[kEventStep][1] = CodeEvent("x += 1;");
  player->events[kEventCollision][1] = CodeEvent("move_bounce_all(true);");
  player->events[kEventKeyboard][37] = CodeEvent("x -= 4;");
  player->events[kEventMouse][60] = CodeEvent("y -= 1;");
  player->events[kEventOther][10] = CodeEvent("score += 1;");
  player->events[kEventDraw][0] = CodeEvent("draw_self();");
  player->events[kEventKeyPress][1] = CEvent();  // stored without actions
  // 255 is the highest keyboard event number used, so that list grows to 256 entries.
  player->events[kEventKeyRelease][255] = CodeEvent("y += 1;");
  player->events[kEventTrigger][2] = CodeEvent("instance_destroy();");
  g.objects.Add("obj_player", std::move(player));
  g.objects.Add("obj_wall", std::make_unique<CObject>());
}

void AddRooms(GameData& g) {
  auto first = std::make_unique<CRoom>();
  first->caption = "First";
  first->width = 64;
  first->height = 48;
  first->speed = 60;
  first->persistent = true;
  first->background_colour = 0x123456;
  first->draw_background_colour = false;
  first->creation_code = "global.level = 1;";
  // Layers 0, 1 and 7 are changed; every other layer keeps its defaults.
  CBack& sky = first->backgrounds[0];
  sky.visible = true;
  sky.background = 0;
  sky.stretch = true;
  CBack& front = first->backgrounds[1];
  front.visible = true;
  front.foreground = true;
  front.background = 1;
  front.x = 10;
  front.y = -4;
  front.tile_horizontally = false;
  front.horizontal_speed = 2;
  front.vertical_speed = -1;
  first->backgrounds[7].background = -1;
  first->backgrounds[7].stretch = true;  // stretching no background keeps scale 1
  first->enable_views = true;
  CView& view = first->views[0];
  view.visible = true;
  view.view_x = 5;
  view.view_y = 6;
  view.view_width = 32;
  view.view_height = 24;
  view.port_x = 1;
  view.port_y = 2;
  view.port_width = 320;
  view.port_height = 240;
  view.horizontal_border = 8;
  view.vertical_border = 9;
  view.horizontal_speed = 4;
  view.vertical_speed = 3;
  view.object_followed = 0;
  // Only the port width of view 5 differs from the defaults.
  first->views[5].port_width = 100;
  // Instance ids 100001 and 100002 match last_instance_id set later in MakeFullGameData.
  first->instances = {{16, 20, 0, 100001, "speed = 2;"}, {-3, 40, 1, 100002, ""}};
  RTile tile;
  tile.x = 8;
  tile.y = 12;
  tile.background = 1;
  tile.left = 4;
  tile.top = 0;
  tile.width = 8;
  tile.height = 16;
  // Tile ids 10000001 and 10000002 match last_tile_id set later in MakeFullGameData.
  tile.depth = 1000000;
  tile.id = 10000001;
  first->tiles = {tile, tile};
  first->tiles[1].id = 10000002;
  first->tiles[1].depth = -20;
  // Scales come from the referenced backgrounds' sizes, so this has to run after AddBackgrounds,
  // as MakeFullGameData orders it.
  first->ApplyStretch(g.backgrounds);
  g.rooms.Add("rm_first", std::move(first));
  // Slot 1 stays empty, so rm_second is room 2, as room_order expects.
  g.rooms.Add("", nullptr);
  g.rooms.Add("rm_second", std::make_unique<CRoom>());
}

void AddIncludedFiles(GameData& g) {
  auto stored = std::make_unique<CDataFile>();
  stored->file_name = "levels.dat";
  stored->source_path = "C:\\game\\levels.dat";
  stored->stored = true;
  stored->size = 5;
  stored->data_present = true;
  stored->data = {1, 2, 0, 4, 5};
  stored->export_kind = 1;
  stored->overwrite = true;
  stored->free_after_export = false;
  // The first file is stored with its data; the second has only a size, with no data present.
  g.included_files.push_back(std::move(stored));
  auto external = std::make_unique<CDataFile>();
  external->file_name = "music.ogg";
  external->size = 123456;
  external->export_kind = 3;
  external->export_folder = "data\\sub";
  external->remove_at_game_end = false;
  g.included_files.push_back(std::move(external));
}

}  // namespace

// Gives 12 and 40 for the two built-in names the fixture uses and -1 for any other name.
int32_t FakeBuiltinFunction(const std::string& name) {
  if (name == "action_move") return 12;
  if (name == "action_if_variable") return 40;
  return -1;
}

TBitmap32 PatternImage(int32_t width, int32_t height, uint32_t seed) {
  TBitmap32 image(width, height);
  // The seed is scrambled by a multiplication, then a linear congruential step makes each pixel;
  // forcing the top byte to 0xFF keeps every pixel's alpha full, and equal seeds give equal
  // images.
  uint32_t v = seed * 2654435761u;
  for (uint32_t& p : image.pixels) p = (v = v * 1664525u + 1013904223u) | 0xFF000000u;
  return image;
}

GameData MakeFullGameData() {
  GameData g;
  GameSettings& s = g.settings;
  s.full_screen = true;
  s.no_border = true;
  s.display_cursor = false;
  s.scaling = 0;
  s.window_colour = 0x00FF00;
  s.set_display_mode = true;
  s.colour_depth = 2;
  s.resolution = 3;
  s.frequency = 5;
  s.synchronisation = true;
  s.f9_takes_screenshot = false;
  s.close_button_acts_as_esc = false;
  s.priority = 2;
  s.freeze_when_focus_lost = true;
  s.back_bar_picture = PatternImage(2, 1, 7);
  s.loading_picture = PatternImage(3, 3, 8);
  s.translucency = 200;
  s.write_error_messages = true;
  s.uninitialised_variables_are_zero = true;

  g.game_id = 4242;
  // Bytes 0, 17, 34 and so on, so no two positions hold the same value.
  for (size_t i = 0; i < g.game_guid.size(); ++i) g.game_guid[i] = uint8_t(i * 17);
  g.extension_packages = {MakePackage()};
  // The trigger's own name field holds its name; the array entry name stays empty.
  g.triggers.Add("", Trigger("trig_low", "x < 10", 0, "tr_low"));
  g.triggers.Add("", nullptr);
  g.triggers.Add("", Trigger("trig_end", "instance_number(obj_wall) == 0", 2, ""));
  // The constant names and values are parallel lists matched by index.
  g.constant_names = {"MAX_LIVES", "GREETING"};
  g.constant_values = {"3", "\"hi\""};
  AddSounds(g);
  AddSprites(g);
  AddBackgrounds(g);

  auto path = std::make_unique<CPath>();
  path->kind = 1;
  path->closed = false;
  path->precision = 6;
  path->points = {{0, 0, 100}, {32.5, -8, 50}, {64, 64, 200}};
  g.paths.Add("pth_loop", std::move(path));

  auto move = std::make_unique<CScript>();
  move->code = "x += argument0;\r\ny += argument1;";
  g.scripts.Add("scr_move", std::move(move));
  g.scripts.Add("", nullptr);
  g.scripts.Add("scr_empty", std::make_unique<CScript>());

  AddFont(g);

  auto timeline = std::make_unique<CTimeLine>();
  timeline->moments.push_back({0, CodeEvent("show_debug_message('start');")});
  CEvent call;
  call.actions.push_back(Action(0, 1, "scr_move", {"1", "0"}));
  // Script 0, the same scr_move the create event calls.
  call.actions.back().function_id = kFirstScriptFunctionId;
  timeline->moments.push_back({30, call});
  g.timelines.Add("tl_intro", std::move(timeline));

  AddObjects(g);
  AddRooms(g);
  // These match the highest instance and tile ids placed in rm_first.
  g.last_instance_id = 100002;
  g.last_tile_id = 10000002;
  AddIncludedFiles(g);

  GameInformation& info = g.game_information;
  info.background_colour = 0xC0FFEE;
  info.in_window = true;
  info.caption = "Help";
  info.left = 10;
  info.top = -1;
  info.width = 300;
  info.height = 200;
  info.show_border = false;
  info.sizeable = false;
  info.stay_on_top = true;
  info.freeze_game = false;
  info.text = "{\\rtf1\\ansi Hello\\par}";

  g.library_init_code = {"global.lib = 1;", ""};
  // Room 2 (rm_second) comes first, then room 0; the empty slot 1 is left out.
  g.room_order = {2, 0};
  return g;
}

}  // namespace qv::test
