// Unpacking: a game written as a project folder packs back to data that reads the same,
// field for field; our own projects even come back byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/cstream.h"
#include "full_game_data.h"
#include "game_data_compare.h"
#include "project/game_file_reader.h"
#include "project/pack_error.h"
#include "project/png_files.h"
#include "project/project.h"
#include "project/project_writer.h"
#include "project/sprite_masks.h"
#include "project/toml_table.h"
#include "project/toml_writer.h"
#include "project/windows_1252.h"
#include "resources/game_file_writer.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Creates a fresh folder under the system temp directory and removes it, with its contents, on
// destruction.
class ScratchFolder {
 public:
  ScratchFolder() {
    // A counter per process, together with the process id, gives each instance its own folder, so
    // several in one test or in parallel runs do not collide.
    static int count = 0;
    path_ = fs::temp_directory_path() / ("qv_unpack_" + std::to_string(::getpid()) + "_" + std::to_string(count++));
    // Clears whatever an earlier process with the same id left behind.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchFolder() { fs::remove_all(path_); }
  // Gives a path inside the folder as a string, the form the project functions take.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Packs data into bytes. The second option is computed from game_id rather than fixed, so two
// packs of equal data give equal bytes, which the byte-for-byte test depends on. The arithmetic is
// unsigned 32-bit and wraps.
std::vector<uint8_t> Pack(const GameData& data, bool debug_mode) {
  CStream out;
  WriteGameData(out, data, GameWriteOptions{debug_mode, uint32_t(data.game_id) * 2654435761u + 1u});
  return out.TakeBytes();
}

// ReadGameFile reads only from a path, so the bytes are saved to a file first.
GameFile ReadBytes(const std::vector<uint8_t>& bytes, const std::string& path) {
  EXPECT_TRUE(CStream(bytes).SaveToFile(path));
  return ReadGameFile(path);
}

// The settings and ids are compared here because test::ExpectSameGame is given only the data.
void ExpectSameFile(const GameFile& a, const GameFile& b) {
  EXPECT_EQ(a.debug_mode, b.debug_mode);
  EXPECT_EQ(a.data.game_id, b.data.game_id);
  EXPECT_EQ(a.data.game_guid, b.data.game_guid);
  EXPECT_TRUE(a.data.settings == b.data.settings);
  test::ExpectSameGame(a.data, b.data);
}

// packed_before and packed_after are the raw bytes of the two packs; before and after are those
// bytes read back.
struct RoundTrip {
  GameFile before;
  GameFile after;
  std::vector<uint8_t> packed_before;
  std::vector<uint8_t> packed_after;
  std::vector<std::string> warnings;
  std::vector<std::string> load_warnings;  // of packing the unpacked folder
};

// Packs the data, unpacks what was read into a folder, packs the folder and reads it.
RoundTrip PackUnpackPack(const GameData& data, bool debug_mode, const ScratchFolder& scratch,
                         const LoadOptions& options = {}) {
  // Flow: pack the given data, then read it back as `before`. Unpack `before` into scratch/project
  // and collect WriteProject's warnings. Load that folder, pack it again, and read it back as
  // `after`. Both packs come from data that has been through the reader, so their bytes are
  // comparable.
  RoundTrip r;
  r.packed_before = Pack(data, debug_mode);
  r.before = ReadBytes(r.packed_before, scratch / "before.qvg");
  r.warnings = WriteProject(r.before.data, r.before.debug_mode, scratch / "project", "before.qvg").warnings;
  Project project = LoadProject(scratch / "project", options);
  r.load_warnings = project.warnings;
  r.packed_after = Pack(project.data, project.debug_mode);
  r.after = ReadBytes(r.packed_after, scratch / "after.qvg");
  return r;
}

std::vector<std::string> OwnProjects() {
  const std::string root = QV_SOURCE_DIR;
  // The two named projects come first; every folder two levels below tests/games is added after
  // them.
  std::vector<std::string> out = {root + "/tests/projects/everything", root + "/examples/demo"};
  for (const auto& area : fs::directory_iterator(root + "/tests/games"))
    for (const auto& game : fs::directory_iterator(area.path())) out.push_back(game.path().string());
  // directory_iterator gives no fixed order, so the list is sorted to keep the test's order
  // stable.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(UnpackRoundTrip, OurProjectsComeBackByteForByte) {
  const std::vector<std::string> projects = OwnProjects();
  // Guards against the scan quietly finding too few projects and passing with little tested.
  ASSERT_GT(projects.size(), 25u);
  for (const std::string& dir : projects) {
    SCOPED_TRACE(dir);
    ScratchFolder scratch;
    // Cases whose code must fail in the runner are packed without the code check.
    std::ifstream pack_args(dir + "/pack.args");
    // A project without pack.args leaves the stream failed and `args` empty, which keeps the code
    // check on.
    std::string args((std::istreambuf_iterator<char>(pack_args)), std::istreambuf_iterator<char>());
    // LoadOptions' only argument here is whether code is checked; the same options are used to
    // load the unpacked folder, so both loads treat code alike.
    const LoadOptions options{args.find("--no-code-check") == std::string::npos};
    Project project = LoadProject(dir, options);
    RoundTrip r = PackUnpackPack(project.data, project.debug_mode, scratch, options);
    EXPECT_EQ(r.warnings, std::vector<std::string>{});
    EXPECT_EQ(r.load_warnings, std::vector<std::string>{});
    ExpectSameFile(r.before, r.after);
    // Beyond equal fields, unpacking and packing again must reproduce the original bytes exactly.
    EXPECT_TRUE(r.packed_before == r.packed_after);
  }
}

// Builds a two-frame 5 by 4 sprite whose alpha varies per pixel, with masks made from that alpha.
// With `separate` false, one mask takes each pixel's highest alpha over both frames. With
// `separate` true, each frame gets its own mask. A bit is set where alpha exceeds `tolerance`. So
// 0 sets every pixel with any alpha, and 255 sets none.
std::unique_ptr<CSprite> SpriteWithAlpha(int tolerance, bool separate) {
  auto s = std::make_unique<CSprite>();
  s->separate_masks = separate;
  for (uint32_t f = 0; f < 2; ++f) {
    TBitmap32 image = test::PatternImage(5, 4, 20 + f);
    for (size_t p = 0; p < image.pixels.size(); ++p)
      image.pixels[p] = (image.pixels[p] & 0xFFFFFF) | uint32_t((p * 37 + f * 50) % 256) << 24;
    s->images.push_back(std::move(image));
  }
  for (size_t i = 0; i < (separate ? 2u : 1u); ++i) {
    TMask mask(5, 4);
    for (int32_t y = 0; y < 4; ++y)
      for (int32_t x = 0; x < 5; ++x) {
        uint32_t alpha = 0;
        for (size_t f = 0; f < 2; ++f)
          if (!separate || f == i) alpha = std::max(alpha, s->images[f].At(x, y) >> 24);
        mask.SetBit(x, y, int(alpha) > tolerance);
      }
    // The box is made to match the bits, so a sprite whose masks the alpha fully explains has
    // nothing extra to store.
    SetBoxFromBits(mask);
    s->masks.push_back(mask);
  }
  s->ComputeDerived();
  return s;
}

// Builds an event with one action whose first argument holds `code`. The other seven argument
// slots are empty, and all eight kinds are listed.
CEvent Code(const std::string& code) {
  CEvent e;
  CAction a;
  a.library_id = 1;
  a.action_id = 603;
  a.execution_type = 2;
  a.argument_count = 1;
  a.argument_kinds = {1, 0, 0, 0, 0, 0, 0, 0};
  a.argument_values = {code, "", "", "", "", "", "", ""};
  a.has_applies_to = true;
  e.actions.push_back(a);
  return e;
}

// What games built elsewhere hold and a project cannot name plainly: empty slots,
// names that are no file names, text that is not UTF-8, masks the alpha does not give,
// events and references by number.
GameData AwkwardGame() {
  // Starts from the full fixture and adds what a project folder cannot express directly. The
  // sprites added here take indices 3 to 9, which the test below checks by number.
  GameData g = test::MakeFullGameData();
  // One kind per argument (the fixture's editor-style short list is lossy, see below).
  g.objects.Get(0)->events[kEventCreate][0].actions[7].argument_kinds = {0};

  // Slash, dots and a space are not file-name safe, and the file becomes spr____evil_name.toml.
  // The mask matches the alpha at tolerance 100, so no masks folder is written.
  g.sprites.Add("spr/../evil name", SpriteWithAlpha(100, false));
  // Two names differing only in case get distinct folders: SPR_X keeps its own and spr_x becomes
  // spr_x_2.
  g.sprites.Add("SPR_X", SpriteWithAlpha(0, true));
  g.sprites.Add("spr_x", SpriteWithAlpha(0, false));
  // A name starting with a digit is written as _1up.toml.
  g.sprites.Add("1up", std::make_unique<CSprite>());
  g.sprites.Add("spr_shared", std::make_unique<CSprite>());  // the same name twice
  // The name's last byte is not UTF-8. Tolerance 255 leaves every bit clear, and moving a box edge
  // then makes the masks differ from what alpha gives, so the masks folder caf_/masks is written.
  g.sprites.Add("caf\xE9", SpriteWithAlpha(255, true));
  g.sprites.Get(g.sprites.Count() - 1)->masks[1].left = 1;  // a box that the bits do not give
  // The empty last slot (index 9) must still read as missing after the round trip.
  g.sprites.Add("", nullptr);                                // an empty slot at the end

  // Sound fields no project option would produce: an odd kind, an upper-case type, a drive path
  // and a few raw bytes. They must come back exactly.
  auto odd = std::make_unique<CSound>();
  odd->kind = 7;
  odd->file_type = ".XM";
  odd->file_name = "D:\\music\\tune.xm";
  odd->has_data = true;
  odd->data = {1, 2, 3};
  g.sounds.Add("snd odd", std::move(odd));
  auto blank = std::make_unique<CBackground>();
  // A background zero pixels wide.
  blank->image = TBitmap32(0, 5);
  g.backgrounds.Add("bg blank", std::move(blank));
  g.paths.Get(0)->kind = 3;
  // An extreme negative and the smallest positive double must come back bit for bit, which relies
  // on the exact real writing checked in TomlValues.
  g.paths.Get(0)->points.push_back({0.1, -1e300, 5e-324});

  // Code holding a non-UTF-8 byte, triple quotes, a backslash, control bytes and CR LF, all of
  // which the TOML string writing must keep.
  g.scripts.Get(0)->code = "s = \"caf\xE9\"; // \"\"\" and \\ and \x01\x7F\r\n";
  g.constant_values[1] = "\"na\xEFve\"";
  g.library_init_code.push_back("x = 1;\r\ny = \"\xFF\";\n");
  g.game_information.text = "{\\rtf1 caf\xE9\\par\r\n}";
  g.triggers.Get(0)->name = "all.dead \"x\"";
  // A copy of trigger 0 is added at index 3. Its name is then cleared, since a second trigger of
  // the same name would make packing refuse the project, as the trigger test below shows.
  g.triggers.Add("", std::make_unique<CTrigger>(*g.triggers.Get(0)));
  g.triggers.Get(3)->name = "";  // no name: events use the index
  g.triggers.Get(3)->moment = 9;

  CObject& player = *g.objects.Get(0);
  // References by number that match no resource, such as sprite 42 and collision with object 99,
  // must pass through unchanged.
  player.sprite = 42;
  player.events[kEventAlarm][20] = Code("a = 20;");
  player.events[kEventStep][7] = Code("b = 7;");
  player.events[kEventCollision][99] = Code("c = 99;");
  player.events[kEventKeyboard][5] = Code("k = 5;");
  player.events[kEventKeyPress]['7'] = Code("k = 7;");
  player.events[kEventMouse][77] = Code("m = 77;");
  player.events[kEventMouse][23] = Code("joystick;");
  player.events[kEventOther][99] = Code("o = 99;");
  player.events[kEventTrigger][0] = Code("t = 0;");
  player.events[kEventTrigger][3] = Code("t = 3;");
  // Trigger 1 is an empty slot, so this event's number cannot be turned into a trigger name.
  player.events[kEventTrigger][1] = Code("t = 1;");  // the empty slot
  player.events[kEventCreate][0].actions[5].applies_to = -3;
  g.objects.Add("obj wall", std::make_unique<CObject>());

  CRoom& room = *g.rooms.Get(0);
  room.views[0].object_followed = 7;
  room.tiles[0].background = -1;
  room.caption = "Caf\xE9";
  g.last_instance_id = 100500;
  g.last_tile_id = 10000900;
  g.included_files[0]->file_name = "../levels.dat";
  return g;
}

TEST(UnpackRoundTrip, GamesFromElsewhereComeBackFieldForField) {
  ScratchFolder scratch;
  // The fixture's code calls functions the runner lacks: not what this test is about.
  RoundTrip r = PackUnpackPack(AwkwardGame(), true, scratch, LoadOptions{false});
  EXPECT_EQ(r.warnings, std::vector<std::string>{});
  // Two sprites of one name: the second keeps it through [names], which packing allows.
  ASSERT_EQ(r.load_warnings.size(), 1u);
  EXPECT_NE(r.load_warnings[0].find("spr_shared_2.toml: warning: the name 'spr_shared' is also the sprite"),
            std::string::npos)
      << r.load_warnings[0];
  ExpectSameFile(r.before, r.after);
  // The names of the game survive, whatever the files are called.
  const GameData& d = r.after.data;
  // Indices 3, 5 and 8 are the evil name, spr_x and the non-UTF-8 name, counted from the fixture's
  // three sprites.
  EXPECT_EQ(d.sprites.Name(3), "spr/../evil name");
  EXPECT_EQ(d.sprites.Name(5), "spr_x");
  EXPECT_EQ(d.sprites.Name(8), "caf\xE9");
  EXPECT_FALSE(d.sprites.Exists(9));
  EXPECT_TRUE(fs::exists(scratch / "project/sprites/spr____evil_name.toml"));  // with its alpha tolerance
  EXPECT_FALSE(fs::exists(scratch / "project/sprites/spr____evil_name/masks"));
  EXPECT_TRUE(fs::exists(scratch / "project/sprites/SPR_X"));
  EXPECT_TRUE(fs::exists(scratch / "project/sprites/spr_x_2"));
  EXPECT_TRUE(fs::exists(scratch / "project/sprites/_1up.toml"));
  EXPECT_TRUE(fs::exists(scratch / "project/sprites/caf_/masks"));
  // Folders and files beside the resource folders that packing reads without a warning.
  for (const char* written : {"loading", "extensions", "information.rtf", "fonts/fnt_main.png"})
    EXPECT_TRUE(fs::exists(scratch / ("project/" + std::string(written)))) << written;
}

TEST(UnpackRoundTrip, AStandaloneGameUnpacksFromItsDataOffset) {
  ScratchFolder scratch;
  GameData game = test::MakeFullGameData();
  // The filler before the data stands where a runner would sit; ReadGameFile must find the data at
  // that offset and report it.
  std::vector<uint8_t> bytes(1896448 + 10000, 0x90);  // a runner in front, data at the second offset
  std::vector<uint8_t> data = Pack(game, false);
  bytes.insert(bytes.end(), data.begin(), data.end());
  GameFile file = ReadBytes(bytes, scratch / "game");
  EXPECT_EQ(file.data_offset, 1896448u + 10000u);
  EXPECT_EQ(file.data.game_id, 4242);
}

TEST(UnpackWarnings, NameWhatAProjectCannotKeep) {
  ScratchFolder scratch;
  GameData g = test::MakeFullGameData();  // an action with fewer argument kinds than arguments
  // -16777201 as a 32-bit value is 0xFF00000F, so only its low 24 bits, 15, would be kept.
  g.rooms.Get(0)->background_colour = -16777201;
  g.rooms.Get(0)->speed = 0;
  CAction lone;
  // A code action with code set but argument_count left at 0.
  lone.kind = 7;
  lone.code = "x = 1;";
  g.objects.Get(1)->events[kEventStep][0].actions.push_back(lone);
  std::vector<uint8_t> bytes = Pack(g, false);
  GameFile file = ReadBytes(bytes, scratch / "game.qvg");
  std::vector<std::string> warnings = WriteProject(file.data, false, scratch / "p", "game.qvg").warnings;
  // Exactly four warnings, in order: the fixture's action (numbered from 1 in the message, so
  // actions[7] reads as action 8), the action added here, the speed, and the colour.
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_NE(warnings[0].find("obj_player, event create, action 8: an action with 0 argument kinds for 1 arguments"),
            std::string::npos)
      << warnings[0];
  EXPECT_NE(warnings[1].find("obj_wall, event step, action 1: a code action with code but no arguments"),
            std::string::npos)
      << warnings[1];
  EXPECT_EQ(warnings[2], "room rm_first: a speed below 1: packing refuses it");
  EXPECT_EQ(warnings[3], "room rm_first: colour -16777201 lies outside 0..0xFFFFFF; only its low 24 bits are kept");
}

// A clash of names that game.toml [names] gives (an unpacked game's own names) is a
// warning; the same clash between file names is an error.
TEST(UnpackedNames, ClashesWarnOnlyWhereTheNamesComeFromGameToml) {
  ScratchFolder scratch;
  auto write = [&](const std::string& file, const std::string& text) {
    fs::create_directories((scratch.Path() / file).parent_path());
    std::ofstream(scratch.Path() / file) << text;
  };
  write("rooms/r.toml", "");
  write("sprites/blob.toml", "");  // a sprite without images
  write("objects/blob_2.toml", "");
  write("objects/obj_random.toml", "");
  // [names.objects] maps a file's stem to the object's name: blob_2 is named blob, which clashes
  // with the sprite blob.toml, and obj_random is named random, a built-in function.
  write("game.toml", "[names.objects]\nblob_2 = \"blob\"\nobj_random = \"random\"\n");
  Project project = LoadProject(scratch.Path().string());
  ASSERT_EQ(project.warnings.size(), 2u);
  EXPECT_NE(project.warnings[0].find("objects/blob_2.toml: warning: the name 'blob' is also the sprite"), std::string::npos)
      << project.warnings[0];
  EXPECT_NE(project.warnings[1].find("objects/obj_random.toml: warning: 'random' is the name of a built-in function"),
            std::string::npos)
      << project.warnings[1];
  // Object indices follow the sorted file names: blob_2 before obj_random.
  EXPECT_EQ(project.data.objects.Name(0), "blob");
  EXPECT_EQ(project.data.objects.Name(1), "random");

  // Without game.toml the names come from the files, and the same two clashes become errors rather
  // than warnings.
  fs::remove(scratch.Path() / "game.toml");
  fs::rename(scratch.Path() / "objects/blob_2.toml", scratch.Path() / "objects/blob.toml");
  fs::rename(scratch.Path() / "objects/obj_random.toml", scratch.Path() / "objects/random.toml");
  try {
    LoadProject(scratch.Path().string());
    ADD_FAILURE() << "clashing file names packed";
  } catch (const PackError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("objects/blob.toml: the name 'blob' is also the sprite"), std::string::npos) << what;
    EXPECT_NE(what.find("objects/random.toml: 'random' is the name of a built-in function"), std::string::npos) << what;
    // No clash is reported as a warning; both appear as errors in the one exception.
    EXPECT_EQ(what.find("warning"), std::string::npos) << what;
  }
}

// Trigger names have no [names]: a game with two of one name unpacks with a warning and
// packing refuses it, as it refuses any project with two.
TEST(UnpackedNames, ASecondTriggerOfANameIsRefusedAndUnpackSaysSo) {
  ScratchFolder scratch;
  GameData g = test::MakeFullGameData();
  // The copy keeps trigger 0's name, so the game holds two triggers of one name, with the copy at
  // index 3.
  g.triggers.Add("", std::make_unique<CTrigger>(*g.triggers.Get(0)));
  const std::string name = g.triggers.Get(0)->name;
  GameFile file = ReadBytes(Pack(g, false), scratch / "game.qvg");
  // Unpacking still writes the folder; it only warns.
  std::vector<std::string> warnings = WriteProject(file.data, false, scratch / "p", "game.qvg").warnings;
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings[0], "trigger 3: a second trigger named '" + name + "': packing refuses it");
  try {
    // The code check is off, so refusal comes from the duplicate name alone.
    LoadProject(scratch / "p", LoadOptions{false});
    ADD_FAILURE() << "two triggers of one name packed";
  } catch (const PackError& e) {
    EXPECT_NE(std::string(e.what()).find("a second trigger named '" + name + "'"), std::string::npos) << e.what();
  }
}

TEST(UnpackFolder, RefusesAFolderThatHoldsFiles) {
  ScratchFolder scratch;
  fs::create_directories(scratch.Path() / "p");
  std::ofstream(scratch / "p/notes.txt") << "mine";
  GameData g = test::MakeFullGameData();
  try {
    // The folder holds a file, so WriteProject must throw before it writes anything.
    WriteProject(g, false, scratch / "p", "game");
    ADD_FAILURE() << "wrote into a folder with files";
  } catch (const PackError& e) {
    EXPECT_NE(std::string(e.what()).find("is not empty"), std::string::npos) << e.what();
  }
  // The existing file must survive untouched.
  std::ifstream in(scratch / "p/notes.txt");
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "mine");
}

TEST(UnpackFolder, AMissingOrDamagedGameGivesTheRunnersMessage) {
  ScratchFolder scratch;
  // 3000 bytes of one repeated value, long enough to search through but holding no game.
  std::ofstream(scratch / "noise", std::ios::binary) << std::string(3000, '\x42');
  const std::pair<std::string, const char*> cases[] = {
      {scratch / "missing", "Error: Cannot read the game file."},
      {scratch / "noise", "Error: Not a valid game file."},
  };
  for (const auto& [path, message] : cases) {
    try {
      ReadGameFile(path);
      ADD_FAILURE() << path;
    } catch (const PackError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
  std::vector<uint8_t> cut = Pack(test::MakeFullGameData(), false);
  // Half of a valid pack has a header but damaged data; that too must throw a PackError.
  cut.resize(cut.size() / 2);
  EXPECT_THROW(ReadBytes(cut, scratch / "cut"), PackError);
}

// Each value written and read back through the project reader.
class TomlValues : public ::testing::Test {
 protected:
  TomlTable Read(const std::string& text) {
    // Binary mode keeps CR and LF bytes as written, so the reader sees exactly the text under
    // test.
    std::ofstream(scratch_ / "v.toml", std::ios::binary) << text;
    return TomlTable::ParseFile(scratch_ / "v.toml");
  }
  ScratchFolder scratch_;
};

TEST_F(TomlValues, StringsKeepEveryByte) {
  const std::string cases[] = {
      "", "plain", "a\"b", "\"\"\"", "ends with \"", "\"", "\\ and \\\\", "line\nnext\n", "\n\nstarts empty",
      "crlf\r\nline", "tab\there", std::string("nul\0byte", 8), "\x01\x1F\x7F", "\xC2\x85 next line",
      "caf\xE9", "\xE9\n\"\"\"\n\\", "\x81\x8D\x8F\x90\x9D", "snowman \xE2\x98\x83",
  };
  for (const std::string& s : cases) {
    SCOPED_TRACE(TomlString(s));
    // Each string is tried as a value, inside a list and, with "k" appended, as a key. The key
    // lookup is checked only for strings that are valid UTF-8.
    TomlTable t = Read("v = " + TomlString(s) + "\nlist = " + TomlStrings({s, "x"}) + "\n" + TomlKey(s + "k") + " = 1\n");
    EXPECT_EQ(t.String("v"), s);
    EXPECT_EQ(t.Strings("list"), (std::vector<std::string>{s, "x"}));
    if (IsValidUtf8(s)) EXPECT_EQ(t.Int(s + "k", 0), 1);
  }
}

TEST_F(TomlValues, NumbersReadBackExactly) {
  const double cases[] = {0, 1, -7, 0.1, 1.0 / 3, -2.5e-8, 1e15, 123456789012345678.0, 1e300, 5e-324, -0.0,
                          INFINITY, -INFINITY};
  for (double v : cases) {
    SCOPED_TRACE(TomlReal(v));
    double back = Read("v = " + TomlReal(v) + "\n").Real("v", 42);
    // == treats -0.0 and 0 as equal, so the sign bit is compared as well.
    EXPECT_EQ(back, v);
    EXPECT_EQ(std::signbit(back), std::signbit(v));
  }
  // A colour written by TomlColour reads back as the same number.
  EXPECT_EQ(Read("c = " + TomlColour(0x123456) + "\n").Colour("c", 0), 0x123456);
}

TEST(Windows1252, EveryByteComesBack) {
  std::string all;
  // Every byte value from 0 to 255, in order.
  for (int b = 0; b < 256; ++b) all += char(b);
  std::string utf8 = Windows1252ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  // All 256 bytes become valid UTF-8 and convert back unchanged.
  EXPECT_EQ(Utf8ToWindows1252(utf8), all);
  EXPECT_EQ(Utf8ToWindows1252("\xE2\x98\x83"), std::nullopt);  // not in the code page
  // Byte strings that IsValidUtf8 must reject.
  const char* invalid[] = {"\xE9", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x98"};
  for (const char* s : invalid) EXPECT_FALSE(IsValidUtf8(s)) << s;
}

TEST(PngFiles, KeepTheColourOfTransparentPixels) {
  ScratchFolder scratch;
  TBitmap32 image = test::PatternImage(7, 3, 9);
  // Alpha rises by 12 per pixel from 0, up to 240 for the last of 21 pixels. So a fully
  // transparent pixel must keep its colour for the images to compare equal.
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = (image.pixels[i] & 0xFFFFFF) | uint32_t(i * 12) << 24;
  SavePng(scratch / "a.png", image);
  EXPECT_TRUE(LoadPng(scratch / "a.png") == image);
  std::vector<uint8_t> gray = {0, 1, 127, 128, 254, 255};
  // A 3 by 2 gray picture whose six values include both ends of the range.
  SaveGrayPng(scratch / "g.png", 3, 2, gray);
  GrayPicture back = LoadGrayPng(scratch / "g.png");
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.gray, gray);
}

}  // namespace
}  // namespace qv
