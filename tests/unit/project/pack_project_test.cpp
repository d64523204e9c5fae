/*
 * Packs the project in tests/projects/everything with LoadProject and WriteGameData into an
 * in-memory stream. It then loads the result into a Game on a FakePlatform through FindDataHeader
 * and ReadGameData. The tests compare the loaded data with the project's, field by field and at
 * chosen spots, and check that loading shows no message. A second part writes throwaway project
 * folders with one faulty file each. It expects LoadProject to throw a PackError whose message
 * names the file, usually the line and the key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/cstream.h"
#include "fake_platform.h"
#include "game_data_compare.h"
#include "project/pack_error.h"
#include "project/project.h"
#include "resources/action_function_lookup.h"
#include "resources/game_file_format.h"
#include "resources/game_file_writer.h"
#include "runner/game_loader.h"
#include "runner/load_form.h"
#include "runtime/game.h"

namespace qv {
namespace {

// QV_SOURCE_DIR is a compile definition, so the project is read from the source tree wherever the
// test runs.
const std::string kEverything = std::string(QV_SOURCE_DIR) + "/tests/projects/everything";

// Packs the project and loads the result as the runner does.
class PackedEverything : public ::testing::Test {
 protected:
  // SetUp fails the test, via ASSERT, if the header is not found or the data does not read. The
  // read failure shows the platform's first message.
  void SetUp() override {
    project_ = qv::LoadProject(kEverything);
    CStream file;
    WriteGameData(file, project_.data, GameWriteOptions{project_.debug_mode, 77});
    // Writing leaves the stream at its end, so it is rewound before FindDataHeader searches it.
    file.SetPosition(0);
    ASSERT_EQ(FindDataHeader(file), HeaderSearch::kFound);
    game_ = std::make_unique<Game>(platform_, RunOptions{});
    LoadForm load_form(platform_);
    ASSERT_TRUE(ReadGameData(*game_, file, load_form)) << (platform_.messages.empty() ? "" : platform_.messages[0]);
  }

  qv::Project project_;
  test::FakePlatform platform_;
  // Declared after platform_, so the Game is destroyed before the platform it was built with.
  std::unique_ptr<Game> game_;
};

// Reading gives each action the id of the function it names; the packed data has only
// the name.
void ResolveActionFunctions(GameData& data, ScriptEngine& engine) {
  // Resolves names against the script engine's built-in function table, the same engine the loaded
  // game uses.
  auto builtin = [&engine](const std::string& name) { return engine.Functions().Find(name); };
  // Actions with no function name keep their id untouched.
  auto resolve = [&](CEvent& event) {
    for (CAction& a : event.actions)
      if (!a.function_name.empty()) a.function_id = ResolveActionFunction(data, builtin, a.function_name);
  };
  // Walks every object event and every timeline moment; Get gives null for an empty slot, which is
  // skipped.
  for (int32_t i = 0; i < data.objects.Count(); ++i)
    if (CObject* o = data.objects.Get(i))
      for (auto& kind : o->events)
        for (auto& [number, event] : kind) resolve(event);
  for (int32_t i = 0; i < data.timelines.Count(); ++i)
    if (CTimeLine* t = data.timelines.Get(i))
      for (TimeLineMoment& m : t->moments) resolve(m.event);
}

TEST_F(PackedEverything, EveryFieldReadEqualsWhatWasPacked) {
  // The packed data carries only function names and reading fills in the ids, so the project's
  // actions must be resolved the same way before the two can compare equal.
  ResolveActionFunctions(project_.data, game_->script);
  const GameData& in = project_.data;
  const GameData& out = game_->data;
  EXPECT_TRUE(out.settings.back_bar_picture.has_value() == false);  // handed to the loading window
  // The settings are copied so the three pictures can be cleared on the input side only. The
  // loaded settings have none, while `in` stays whole for ExpectSameGame.
  GameSettings settings_in = in.settings, settings_out = out.settings;
  settings_in.back_bar_picture.reset();
  settings_in.front_bar_picture.reset();
  settings_in.loading_picture.reset();
  EXPECT_TRUE(settings_in == settings_out);
  EXPECT_EQ(out.game_id, 424242);
  EXPECT_EQ(out.game_guid, in.game_guid);
  test::ExpectSameGame(in, out);
}

// Loading shows no message, such as an action function that is not found.
TEST_F(PackedEverything, LoadsWithoutAMessage) { EXPECT_EQ(platform_.messages, std::vector<std::string>{}); }

TEST_F(PackedEverything, ProjectFilesMapToTheirRecords) {
  const GameData& d = game_->data;
  int32_t strip = d.sprites.Find("spr_strip");
  ASSERT_GE(strip, 0);
  const CSprite& s = *d.sprites.Get(strip);
  EXPECT_EQ(s.images.size(), 3u);
  EXPECT_EQ(s.width, 4);
  EXPECT_EQ(s.masks.size(), 3u);
  EXPECT_EQ(s.origin_x, 2);
  const CSprite& anim = *d.sprites.Get(d.sprites.Find("spr_anim"));
  EXPECT_EQ(anim.images.size(), 2u);
  // One mask serves both frames: bit (1, 0) is set because it is set in at least one frame.
  ASSERT_EQ(anim.masks.size(), 1u);  // shared: a pixel counts when it does in any frame
  EXPECT_TRUE(anim.masks[0].Bit(1, 0));

  // room_second comes first although its name sorts after room_main, so the order is the project's
  // own, not alphabetical.
  EXPECT_EQ(d.room_order, (std::vector<int32_t>{d.rooms.Find("room_second"), d.rooms.Find("room_main")}));
  const CRoom& room = *d.rooms.Get(d.rooms.Find("room_main"));
  EXPECT_EQ(room.background_colour, 0x302010);
  // The background is stretched: a 32-pixel-wide picture across a 320-pixel room gives a
  // horizontal scale of 10.
  EXPECT_DOUBLE_EQ(room.backgrounds[0].horizontal_scale, 10.0);  // 320 / 32, stretched
  EXPECT_DOUBLE_EQ(room.backgrounds[0].vertical_scale, 15.0);
  ASSERT_EQ(room.instances.size(), 2u);
  EXPECT_EQ(room.instances[0].id, 100001);
  EXPECT_EQ(room.instances[1].creation_code, "hp = 10;");
  EXPECT_EQ(room.tiles.at(0).id, 10000001);
  EXPECT_EQ(room.views[0].object_followed, d.objects.Find("obj_child"));

  const CObject& child = *d.objects.Get(d.objects.Find("obj_child"));
  EXPECT_EQ(child.parent, d.objects.Find("obj_base"));
  // Events are keyed by kind and number: a key code, a character, a mouse or other number, an
  // alarm index, a step kind or a trigger index. A collision event is keyed by the other object's
  // index.
  EXPECT_NE(child.Event(kEventKeyboard, 37), nullptr);
  EXPECT_NE(child.Event(kEventKeyPress, 'A'), nullptr);
  EXPECT_NE(child.Event(kEventMouse, 4), nullptr);
  EXPECT_NE(child.Event(kEventOther, 12), nullptr);
  EXPECT_NE(child.Event(kEventAlarm, 3), nullptr);
  EXPECT_NE(child.Event(kEventStep, 2), nullptr);
  EXPECT_NE(child.Event(kEventCollision, d.objects.Find("obj_base")), nullptr);
  EXPECT_NE(child.Event(kEventTrigger, 0), nullptr);
  const CEvent& draw = *child.Event(kEventDraw, 0);
  // Messages elsewhere number actions from 1, but these indices count from 0: actions[6] is the
  // seventh and last.
  ASSERT_EQ(draw.actions.size(), 7u);
  EXPECT_EQ(draw.actions[1].function_name, "action_draw_sprite");
  EXPECT_EQ(draw.actions[1].execution_type, 1);
  EXPECT_EQ(draw.actions[6].applies_to, -2);
  EXPECT_EQ(draw.actions[6].argument_values, (std::vector<std::string>{"show_debug_message('hi');"}));
  EXPECT_EQ(d.triggers.Get(0)->moment, 2);
}

// Writes `files` (NAME, TEXT) into a fresh project folder, with an empty room unless
// they hold one, and expects packing it to fail with `message` among the errors.
void ExpectPackError(const std::vector<std::pair<std::string, std::string>>& files, const std::string& message) {
  namespace fs = std::filesystem;
  // The folder name holds the process id, so concurrent test runs do not share it; removing it
  // first clears what a failed earlier run left.
  const fs::path dir = fs::temp_directory_path() / ("qvpack_errors_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "rooms");
  // The empty room is written before the case's files, so a case that names rooms/r.toml
  // overwrites it.
  std::ofstream(dir / "rooms" / "r.toml") << "";
  for (const auto& [name, text] : files) {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name) << text;
  }
  // Success is itself a failure here; the report names the last file written, the one under test.
  try {
    qv::LoadProject(dir.string());
    ADD_FAILURE() << files.back().first << " packed";
  } catch (const qv::PackError& e) {
    // The expected message only has to appear somewhere in e.what(), which may list other errors
    // too.
    EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
  }
  fs::remove_all(dir);
}

// Each case is a one-file project. Most messages take the form path:line: 'key': reason. A font
// missing 'family' has no single line, so its message gives the path alone.
TEST(PackErrors, NameTheFileAndLine) {
  struct Case {
    const char* file;
    const char* text;
    const char* message;
  } cases[] = {
      {"objects/obj.toml", "depth = 1\nsprit = \"x\"\n", "objects/obj.toml:2: unknown key 'sprit'"},
      {"objects/obj.toml", "[events.jump]\ncode = \"\"\n", "objects/obj.toml:1: 'jump': unknown event 'jump'"},
      {"objects/obj.toml", "depth = \"deep\"\n", "objects/obj.toml:1: 'depth': expected an integer, found a string"},
      {"rooms/r.toml", "[[instances]]\nobject = \"ghost\"\n", "rooms/r.toml:2: 'object': no object named 'ghost'"},
      {"rooms/r.toml", "speed = [\n", "rooms/r.toml:1"},
      {"sprites/s.toml", "mask_boxes = [[0, 0, 1, 1]]\n", "sprites/s.toml:1: 'mask_boxes': boxes belong to mask pictures"},
      {"game.toml", "[order]\nrooms = [\"r\", \"\", \"ghost\"]\n", "game.toml:2: 'rooms': no room named 'ghost'"},
      {"game.toml", "[names.rooms]\nghost = \"Ghost\"\n", "game.toml:2: 'ghost': no room named 'ghost'"},
      {"game.toml", "[[triggers]]\nempty = true\nname = \"t\"\n", "'empty': an empty trigger slot has no other keys"},
      {"game.toml", "extensions = [\"../x\"]\n", "game.toml:1: 'extensions': no extension package file"},
      {"fonts/f.toml", "size = 12\n", "fonts/f.toml: a font without a glyph picture needs 'family'"},
      {"fonts/f.toml", "family = \"Sans\"\nsize = 0\n", "fonts/f.toml:2: 'size': a point size above 0"},
      {"fonts/f.toml", "family = \"Sans\"\nsize = 100000\n", "fonts/f.toml:2: cannot render 'Sans' at size 100000"},
      {"objects/obj.toml", "[events.\"alarm.x\"]\n", "'alarm.x': unknown event 'alarm.x'"},
      {"backgrounds/b.toml", "width = 3\nheight = 2\n", "'width': a background without a picture has a width or a height of 0"},
  };
  for (const Case& c : cases) ExpectPackError({{c.file, c.text}}, c.message);
}

// Ids a project gives its extension functions, and the ones it leaves to be numbered.
TEST(PackErrors, ExtensionFunctionIdsStayInRange) {
  // `file` declares an extension file that holds the functions f and g; f is given an id and g is
  // left to be numbered.
  const std::string file = "[[files]]\nname = \"e.dll\"\nkind = \"not_stored\"\n";
  const std::string f = "[[files.functions]]\nname = \"f\"\n", g = "[[files.functions]]\nname = \"g\"\n";
  // 2147483647 lies outside the accepted range 0 to 1000000.
  ExpectPackError({{"game.toml", "extensions = [\"e\"]\n"}, {"extensions/e.toml", file + f + "id = 2147483647\n" + g}},
                  "'id': an id lies between 0 and 1000000");
  // f takes 1000000, the last id, so g, left to be numbered, finds none free.
  ExpectPackError({{"game.toml", "extensions = [\"e\"]\n"}, {"extensions/e.toml", file + f + "id = 1000000\n" + g}},
                  "no id is left for function g (ids end at 1000000)");
}

}  // namespace
}  // namespace qv
