/*
 * Tests saving and loading a game. SaveGame writes a file and returns an empty string or a
 * message, and LoadGame reads it back and returns whether it worked. WriteSavedGame builds the
 * bytes in memory; with true it builds the savestate form, which also keeps list order and random
 * state. The fixture builds two rooms and fills both through EnterRoom, Populate and LeaveRoom.
 * Each test compares savestate snapshots taken before and after, so a load is shown to change all
 * or nothing, and reported errors are read from the fake platform's error_entries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fake_platform.h"
#include "runner/builtins.h"
#include "runtime/game.h"
#include "runtime/instance_ops.h"
#include "runtime/room_changes.h"
#include "runtime/save_file.h"
#include "runtime/save_game.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// A game of two rooms (the first persistent) with instances carrying variables, in
// the second room, the first kept; its files live in a fresh folder.
class SaveGameTest : public ::testing::Test {
 protected:
  SaveGameTest() : game_(platform_, RunOptions{}) {
    // The folder name joins the run's random seed and the test's name, so each test works in a
    // folder of its own that the destructor removes.
    dir_ = fs::temp_directory_path() / ("qv_save_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    // The save carries this id; the "other game" case below writes 4243 in its place to get the
    // mismatch message.
    game_.data.game_id = 4242;
    game_.data.settings.display_error_messages = true;
    // The tests read every reported error back from error_entries and expect exactly one entry for
    // each failed load.
    platform_.abort_on_error = false;
    for (int i = 0; i < 3; ++i) game_.data.objects.Add("obj" + std::to_string(i), std::make_unique<CObject>());
    // Object 2 gets object 1 as parent, so the family list of object 1 read in the savestate test
    // spans instances of two objects.
    game_.data.objects.Get(2)->parent = 1;
    auto first = std::make_unique<CRoom>();
    first->persistent = true;
    game_.data.rooms.Add("first", std::move(first));
    game_.data.rooms.Add("second", std::make_unique<CRoom>());
    game_.data.room_order = {0, 1};
    ConnectScriptEngine(game_);
    GameRuntime& rt = game_.runtime;
    // Both runtime room slots must exist before EnterRoom; the damaged-save cases write 2 and -1
    // as the room index to step outside these two slots.
    rt.rooms.resize(2);
    // The first room is entered, filled with 7 instances and left again; being persistent it keeps
    // them in rooms[0], which the first test checks after a load.
    EnterRoom(game_, 0, true);
    Populate(7);
    LeaveRoom(game_, false);
    // The second room, with 3 instances, stays current, so rt.current is rooms[1] in every file
    // the tests save.
    EnterRoom(game_, 1, false);
    Populate(3);
    rt.score = 120;
    rt.lives = 2;
    rt.health = 37.5;
    rt.step_counter = 99;
    // Element 0 holds a string and element 32001 a real, so the globals carry both value kinds,
    // one at a high index; 100501 is only declared.
    game_.script.Globals().List().Set(100500, 0, RValue::String("hello"));
    game_.script.Globals().List().Set(100500, 32001, RValue(4.0));
    game_.script.Globals().Declare(100501);
  }
  ~SaveGameTest() override {
    std::error_code ec;
    // The error_code overload of remove_all reports failure instead of throwing, so the destructor
    // cannot throw.
    fs::remove_all(dir_, ec);
  }

  // Example for i = 2: position (20, 10), object 2, depth 2, alarm[3] 2, local 100600 set to 2 and
  // element 3 of 100601 set to "item2".
  void Populate(int count) {
    for (int i = 0; i < count; ++i) {
      CInstance* inst = AddInstance(game_, 10.0 * i, 5.0 * i, i % 3);
      inst->locals.Set(100600, 0, RValue(double(i)));
      inst->locals.Set(100601, 3, RValue::String("item" + std::to_string(i)));
      inst->depth = double(i);
      inst->alarm[3] = i;
    }
    // Deeper instances first: the active list is no longer in creation order.
    game_.runtime.current->SortByDepth(game_.runtime.depth_writes);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // The savestate bytes of the whole game serve as a fingerprint: two equal snapshots mean no
  // saved field differs.
  std::vector<uint8_t> Snapshot() { return WriteSavedGame(game_, true).TakeBytes(); }
  void WriteBytes(const std::string& file, const std::vector<uint8_t>& bytes) {
    // Binary mode writes the damaged bytes exactly as given, so LoadGame sees them unchanged.
    std::ofstream(Path(file), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  test::FakePlatform platform_;
  Game game_;
  fs::path dir_;
};

TEST_F(SaveGameTest, SaveThenChangeThenLoadRestoresEveryField) {
  const std::vector<uint8_t> before = Snapshot();
  // An empty string from SaveGame means the save succeeded; anything else is the error message.
  ASSERT_EQ(SaveGame(game_, Path("a.sav")), "");
  GameRuntime& rt = game_.runtime;
  // The changes after the save touch runtime values, a global, an instance's local, the instance
  // count and the persistent room, so the load must restore each of them.
  rt.score = 1;
  rt.health = 0;
  game_.script.Globals().List().Set(100500, 0, RValue(0.0));
  rt.current->InstanceAt(0)->locals.Set(100600, 0, RValue(-1.0));
  rt.current->InstanceAt(1)->marked = true;
  // Instance 1 is marked and removed under a fresh mark number, leaving 2 instances in the current
  // room.
  rt.current->RemoveMarked(game_.data, ++rt.instance_marks);
  // With rooms[0] dropped, the load has to rebuild the persistent room from the file.
  rt.rooms[0].reset();
  ASSERT_TRUE(LoadGame(game_, Path("a.sav")));
  // The plain save has no list order and no random state; a savestate of the loaded
  // game matches in every field of the format.
  CStream plain = WriteSavedGame(game_, false);
  // The savestate begins with the plain save's bytes, so the first plain.Size() bytes of the
  // earlier snapshot must equal the plain save of the loaded game.
  EXPECT_EQ(std::vector<uint8_t>(before.begin(), before.begin() + std::ptrdiff_t(plain.Size())), plain.Bytes());
  EXPECT_EQ(rt.current, rt.rooms[1].get());
  EXPECT_EQ(rt.score, 120);
  EXPECT_EQ(rt.health, 37.5);
  EXPECT_EQ(rt.step_counter, 99);
  EXPECT_TRUE(game_.script.Globals().IsDeclared(100501));
  ASSERT_NE(rt.rooms[0], nullptr);
  EXPECT_EQ(rt.rooms[0]->InstanceCount(), 7u);
  EXPECT_TRUE(platform_.error_entries.empty());
}

TEST_F(SaveGameTest, SavestateKeepsTheObjectListOrderAndTheRandomState) {
  GameRuntime& rt = game_.runtime;
  // Gives the ids in the order FamilyList yields them, which is the order the savestate keeps.
  auto ids = [&](int32_t object) {
    std::vector<int32_t> out;
    for (CInstance* inst : rt.current->FamilyList(object)) out.push_back(inst->id);
    return out;
  };
  const std::vector<int32_t> family = ids(1);
  // The seed is set before the save and changed after it, so only a restored random state gives
  // 12345 back.
  game_.random.SetSeed(12345);
  ASSERT_EQ(SaveGame(game_, Path("s.sav"), true), "");
  game_.random.SetSeed(1);
  rt.current->RebuildLists(game_.data);  // the active (depth) order differs from the lists'
  // This precondition makes sure the rebuild really changed the order; otherwise the check after
  // the load would prove nothing.
  ASSERT_NE(ids(1), family);
  ASSERT_TRUE(LoadGame(game_, Path("s.sav")));
  EXPECT_EQ(ids(1), family);
  EXPECT_EQ(game_.random.Seed(), 12345u);
}

TEST_F(SaveGameTest, DamagedSavesLeaveTheGameExactlyAsItWas) {
  ASSERT_EQ(SaveGame(game_, Path("good.sav"), true), "");
  std::ifstream in(Path("good.sav"), std::ios::binary);
  const std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The running game differs from the save, so a partial load would show.
  game_.runtime.score = 5;
  game_.runtime.current->InstanceAt(0)->x = 1234;
  const std::vector<uint8_t> before = Snapshot();

  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
    std::string message;
  };
  std::vector<Case> cases;
  auto with_int = [&](size_t at, int32_t v) {
    std::vector<uint8_t> b = good;
    // Writes v little-endian over the four bytes from offset at; for 4243 (0x1093) they become
    // 0x93, 0x10, 0, 0.
    for (int k = 0; k < 4; ++k) b[at + size_t(k)] = uint8_t(uint32_t(v) >> (8 * k));
    return b;
  };
  // Offsets 0, 4 and 8 hold the version, the game id and the room index, as the case names show.
  // The first two give messages of their own, and the rest report a failed load followed by the
  // path.
  cases.push_back({"other game", with_int(4, 4243), "This is a save file for a different game!"});
  cases.push_back({"other version", with_int(0, 541), "Cannot load game saved with other version."});
  cases.push_back({"room index past the slots", with_int(8, 2), "Failed to load game from file "});
  // The truncation loop below steps the length by 1 + length/16: 8, 9, ... 15, 16, 18, 20. Short
  // prefixes are all tried, while long files still yield a bounded number of cases.
  cases.push_back({"negative room index", with_int(8, -1), "Failed to load game from file "});
  // Cut short anywhere: every length is a damaged file.
  for (size_t length = 8; length < good.size(); length += 1 + length / 16)
    cases.push_back({"truncated to " + std::to_string(length),
                     std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(length)),
                     "Failed to load game from file "});
  // Flipped bits in the counts: the globals' count, and the high bits of every int that
  // reads as a small count or index.
  for (size_t at = 44; at + 4 <= good.size(); at += 4) {
    // Reads the int at offset at, little-endian. Only values from 1 to 64 are flipped, since those
    // read as counts or indexes.
    int32_t v = int32_t(uint32_t(good[at]) | uint32_t(good[at + 1]) << 8 | uint32_t(good[at + 2]) << 16 |
                        uint32_t(good[at + 3]) << 24);
    if (v < 1 || v > 64) continue;
    std::vector<uint8_t> b = good;
    // XOR 0x40 on the top byte sets bit 30, so a count of 3 reads as 1073741827.
    b[at + 3] ^= 0x40;
    // An empty message allows either outcome: a load that still succeeds, or a failure naming the
    // file's path.
    cases.push_back({"bit flipped at " + std::to_string(at), b, ""});
  }
  // A floor on the number of cases, so a change in the save's size cannot quietly shrink the test
  // to a handful.
  ASSERT_GT(cases.size(), 20u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("bad.sav", c.bytes);
    // Cleared for each case, so the count of one entry checks this load alone.
    platform_.error_entries.clear();
    bool loaded = LoadGame(game_, Path("bad.sav"));
    if (loaded) {
      // A flip that still reads as a whole save (a variable's id, say) is no damage;
      // the game is the save's then. Back to the state under test.
      ASSERT_TRUE(c.message.empty());
      game_.runtime.score = 5;
      // Reloading the good save and reapplying the two changes returns the game to the state the
      // before snapshot was taken from.
      ASSERT_TRUE(LoadGame(game_, Path("good.sav")));
      game_.runtime.score = 5;
      game_.runtime.current->InstanceAt(0)->x = 1234;
      continue;
    }
    ASSERT_EQ(platform_.error_entries.size(), 1u);
    // rfind from position 0 checks that the entry starts with the expected message; the room-index
    // and truncation messages go on with the path.
    if (!c.message.empty()) EXPECT_EQ(platform_.error_entries[0].rfind(c.message, 0), 0u) << platform_.error_entries[0];
    else EXPECT_EQ(platform_.error_entries[0], "Failed to load game from file " + Path("bad.sav"));
    // A failed load must leave every saved field as it was, not only the fields near the damage.
    ASSERT_EQ(Snapshot(), before);
  }
}

TEST_F(SaveGameTest, AMissingFileDoesNothing) {
  const std::vector<uint8_t> before = Snapshot();
  // A missing file returns false with no error entry, unlike the folder case below.
  EXPECT_FALSE(LoadGame(game_, Path("none.sav")));
  EXPECT_TRUE(platform_.error_entries.empty());
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(SaveGameTest, AFolderInPlaceOfTheFileIsAFailedLoad) {
  const std::vector<uint8_t> before = Snapshot();
  // A folder stands under the save's name, so reading it as a file fails and one error naming the
  // path is reported.
  fs::create_directories(Path("folder.sav"));
  EXPECT_FALSE(LoadGame(game_, Path("folder.sav")));
  ASSERT_EQ(platform_.error_entries.size(), 1u);
  EXPECT_EQ(platform_.error_entries[0], "Failed to load game from file " + Path("folder.sav"));
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(SaveGameTest, SecureModeRefusesFolders) {
  game_.runtime.secure_mode = true;
  // Secure mode refuses both an absolute path and a relative name with a backslash folder part,
  // returns the message and writes nothing.
  EXPECT_EQ(SaveGame(game_, Path("x.sav")), "In secure mode you cannot save game to file " + Path("x.sav"));
  EXPECT_EQ(SaveGame(game_, "sub\\x.sav"), "In secure mode you cannot save game to file sub\\x.sav");
  EXPECT_FALSE(fs::exists(Path("x.sav")));
}

TEST_F(SaveGameTest, AFailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
  ASSERT_EQ(SaveGame(game_, Path("keep.sav")), "");
  const auto size = fs::file_size(Path("keep.sav"));
  // A folder that does not exist gives the failure message naming the path.
  EXPECT_EQ(SaveGame(game_, Path("no/such/folder/x.sav")), "Failed to save game to file " + Path("no/such/folder/x.sav"));
  // A folder standing where the file should go cannot be replaced.
  fs::create_directories(Path("taken.sav"));
  EXPECT_NE(SaveGame(game_, Path("taken.sav")), "");
  // The earlier file keeps its size, so neither failed save touched it.
  EXPECT_EQ(fs::file_size(Path("keep.sav")), size);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir_)) files += entry.is_regular_file() ? 1 : 0;
  // keep.sav is the only regular file: taken.sav is a folder, and neither failed save left a
  // temporary file behind.
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace qv
