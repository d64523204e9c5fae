/*
 * Tests the game start-up end to end on files written to a per-test temporary directory. The
 * fixture builds a one-room game, serialises it with WriteGameData and writes it to disk,
 * optionally behind filler bytes. It then runs RunGame headless for at most two steps on a fake
 * platform that records messages, progress and the load window. The tests cover a clean load, the
 * exact message for each failure kind, the header search at candidate offsets, and randomly
 * damaged files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "base/cstream.h"
#include "fake_platform.h"
#include "resources/game_data.h"
#include "resources/game_file_format.h"
#include "resources/game_file_writer.h"
#include "runner/start_up.h"
#include "runtime/game.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// A game file on disk, removed with the fixture.
class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory name joins the process id and the test name so that runs and tests keep
    // separate files; TearDown removes the whole directory.
    dir_ = fs::temp_directory_path() / ("qv_start_up_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static GameData MinimalGame() {
    GameData data;
    data.rooms.Add("room0", std::make_unique<CRoom>());
    // The room order needs a room: the no-rooms failure case below is this game with the order
    // cleared.
    data.room_order = {0};
    return data;
  }

  static std::vector<uint8_t> Bytes(const GameData& data) {
    CStream s;
    WriteGameData(s, data, GameWriteOptions{});
    return s.Bytes();
  }

  std::string Write(const std::vector<uint8_t>& bytes, size_t at_offset = 0) {
    std::string path = (dir_ / "game.qvg").string();
    std::ofstream out(path, std::ios::binary);
    // The filler puts the data at at_offset, so the header search has to find it past leading
    // bytes.
    std::vector<char> padding(at_offset, 'x');
    out.write(padding.data(), std::streamsize(padding.size()));
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }

  // Runs the start-up on a file and returns the exit code.
  int Run(const std::string& path) {
    RunOptions options;
    options.game_file = path;
    options.headless = true;
    options.max_steps = 2;
    Game game(platform_, options);
    game.executable = path;
    game.app_title = "game";
    game.temp.MakeIn(dir_.string());
    return RunGame(game);
  }

  // Returns a marker string when there are zero or several messages, so the failure tests demand
  // exactly one.
  std::string OnlyMessage() const { return platform_.messages.size() == 1 ? platform_.messages[0] : "<none or many>"; }

  fs::path dir_;
  test::FakePlatform platform_;
};

TEST_F(StartUpTest, ValidGameLoadsAndEndsCleanlyWithProgressInOrder) {
  EXPECT_EQ(Run(Write(Bytes(MinimalGame()))), 0);
  EXPECT_TRUE(platform_.messages.empty());
  std::vector<std::string> labels;
  for (auto& p : platform_.progress) labels.push_back(p.label);
  ASSERT_GE(labels.size(), 4u);
  EXPECT_EQ(labels.front(), "Reading data");
  EXPECT_EQ(labels[1], "Loading");
  EXPECT_EQ(labels[2], "Loading extension packages");
  EXPECT_EQ(labels.back(), "Ready");
  // The last progress update fills the bar to the layout's empty_bar_width, and the load window is
  // hidden afterwards.
  EXPECT_EQ(platform_.progress.back().width, platform_.shown_layout.empty_bar_width);
  EXPECT_FALSE(platform_.load_window_visible);
}

TEST_F(StartUpTest, EachFailureGivesItsExactMessageAndNonZeroExit) {
  std::vector<uint8_t> good = Bytes(MinimalGame());
  auto with_int = [&](size_t offset, int32_t value) {
    std::vector<uint8_t> b = good;
    // Overwrites four bytes little-endian at offset; the cases use offset 4 for the format version
    // and offset 12 for the settings version.
    for (int i = 0; i < 4; ++i) b[offset + size_t(i)] = uint8_t(uint32_t(value) >> (8 * i));
    return b;
  };
  GameData no_rooms;
  no_rooms.room_order.clear();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"no header", std::vector<uint8_t>(5000, 7), "Error: Not a valid game file."},
      {"empty file", {}, "Error: Not a valid game file."},
      {"wrong format version", with_int(4, 799), "Error: Wrong version number."},
      {"wrong settings version", with_int(12, 801), "Error: Error in resource data."},
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 40), "Failed to load the game data. File seems corrupted."},
      {"no room in the room order", Bytes(no_rooms), "Error: Error in resource data."},
  };
  for (const Case& c : cases) {
    platform_.messages.clear();
    EXPECT_NE(Run(Write(c.bytes)), 0) << c.name;
    EXPECT_EQ(OnlyMessage(), c.message) << c.name;
  }
}

TEST_F(StartUpTest, UnreadableFileHasItsOwnMessage) {
  EXPECT_NE(Run((dir_ / "missing.exe").string()), 0);
  EXPECT_EQ(OnlyMessage(), "Error: Cannot read the game file.");
}

TEST_F(StartUpTest, HeaderIsFoundAtAnyCandidateOffset) {
  std::vector<uint8_t> good = Bytes(MinimalGame());
  for (size_t k : {size_t(0), size_t(3)}) {
    platform_.messages.clear();
    // Puts the data at the first and at the fourth candidate offset behind filler; both must load
    // with no message.
    EXPECT_EQ(Run(Write(good, kFirstHeaderCandidate + k * kHeaderCandidateStep)), 0) << k;
    EXPECT_TRUE(platform_.messages.empty());
  }
}

TEST(HeaderSearch, CandidatesAndTheirEnd) {
  auto file_with_magic_at = [](size_t offset, size_t size) {
    std::vector<uint8_t> bytes(size, 0);
    // Writes the magic little-endian, cut short where the file ends.
    for (int i = 0; i < 4 && offset + size_t(i) < size; ++i) bytes[offset + size_t(i)] = uint8_t(kHeaderMagic >> (8 * i));
    return CStream(std::move(bytes));
  };
  size_t hundredth = kFirstHeaderCandidate + 99 * kHeaderCandidateStep;
  CStream far = file_with_magic_at(hundredth, hundredth + 4);
  EXPECT_EQ(FindDataHeader(far), HeaderSearch::kFound);
  // After a hit, the stream sits just past the four magic bytes.
  EXPECT_EQ(far.Position(), hundredth + 4);
  // Between candidates the magic is not looked for.
  CStream between = file_with_magic_at(kFirstHeaderCandidate + 4, kFirstHeaderCandidate + 100);
  EXPECT_EQ(FindDataHeader(between), HeaderSearch::kNotFound);
  // A candidate at the very end, or with fewer than four bytes left, ends the search.
  CStream at_end = file_with_magic_at(kFirstHeaderCandidate, kFirstHeaderCandidate + 2);
  EXPECT_EQ(FindDataHeader(at_end), HeaderSearch::kNotFound);
  EXPECT_EQ(NextHeaderCandidate(10), kFirstHeaderCandidate);
  // NextHeaderCandidate rounds up: an offset just past a candidate moves to the following one, and
  // 10 moves to the first.
  EXPECT_EQ(NextHeaderCandidate(kFirstHeaderCandidate + 1), kFirstHeaderCandidate + kHeaderCandidateStep);
}

TEST_F(StartUpTest, DamagedFilesNeverCrash) {
  std::vector<uint8_t> good = Bytes(MinimalGame());
  // The fixed seed makes the damage identical on every run.
  std::mt19937 rng(12345);
  for (int round = 0; round < 300; ++round) {
    std::vector<uint8_t> bytes = good;
    if (round % 3 == 0) {
      // Every third round truncates to a random length, possibly zero; the other rounds flip one
      // to five single bits from byte 4 on, leaving the first four bytes as written.
      bytes.resize(std::uniform_int_distribution<size_t>(0, bytes.size())(rng));
    } else {
      for (int flips = 0; flips < 1 + round % 5; ++flips)
        bytes[std::uniform_int_distribution<size_t>(4, bytes.size() - 1)(rng)] ^= uint8_t(1 << (rng() % 8));
    }
    platform_.messages.clear();
    int code = Run(Write(bytes));
    // A failed run must say why; reaching the end of the loop at all shows that no damaged file
    // crashed the start-up.
    if (code != 0) {
      EXPECT_FALSE(platform_.messages.empty()) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace qv
