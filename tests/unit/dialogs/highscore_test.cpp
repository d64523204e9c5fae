/*
 * Tests the text codec for high-score entries, the ten-place table built on a registry store, and
 * the form that types a name into a new place. EncodeHighscore and DecodeHighscore must round-trip
 * under every game id, cut long names, and reject text that is damaged or was encoded for another
 * id. HighscoreTable keeps a separate table per game id, so a reopened store gives back the same
 * entries. Entries are ordered by score, with a new equal score going below the old one. Empty or
 * unreadable places read as the nobody name with score 0. HighscoreForm is arranged on a
 * FakeKitFrame and then reads that frame's keys on each Frame call.
 */
#include <gtest/gtest.h>

#include <random>

#include "dialogs/highscore_form.h"
#include "runtime/highscore_table.h"
#include "fake_kit_frame.h"
#include "platform/registry_store.h"
#include "scratch_folder.h"

namespace qv {
namespace {

// Every entry is tried under four ids, including an empty name, a name holding a zero byte and a
// 0xff byte, and both int32 extremes.
TEST(HighscoreCodec, ReadingInvertsWriting) {
  const HighscoreEntry entries[] = {
      {"", 0}, {"Ada", 1200}, {"neg", -5}, {"max", INT32_MAX}, {"min", INT32_MIN}, {std::string("a\0\xff", 3), 7},
  };
  for (int32_t id : {0, 1, -1, 123456789}) {
    for (const HighscoreEntry& e : entries) {
      const std::string stored = EncodeHighscore(id, e);
      // The stored text is twice the byte count of 16 fixed bytes plus the name: for "Ada" that is
      // 2 * (16 + 3) = 38 characters.
      EXPECT_EQ(stored.size(), 2 * (16 + e.name.size()));
      std::optional<HighscoreEntry> back = DecodeHighscore(id, stored);
      ASSERT_TRUE(back) << e.name;
      EXPECT_EQ(back->name, e.name);
      EXPECT_EQ(back->score, e.score);
    }
  }
}

TEST(HighscoreCodec, NamesAreCutAt240Bytes) {
  // A 300-byte name keeps only 240 bytes, so the stored size is 2 * (16 + 240) = 512.
  const std::string stored = EncodeHighscore(5, {std::string(300, 'x'), 9});
  EXPECT_EQ(stored.size(), 2u * 256);
  EXPECT_EQ(DecodeHighscore(5, stored)->name, std::string(240, 'x'));
}

TEST(HighscoreCodec, DamagedOrForeignTextDecodesToNothing) {
  const std::string good = EncodeHighscore(42, {"Bob", 300});
  const std::string cases[] = {
      "", "A", good.substr(1), good.substr(0, 30), good + "A", good.substr(0, good.size() - 2) + "a!",
      std::string(2 * 257, 'A'), "hello world, not a score at all!!",
  };
  // The cases cover empty text, cut text, lengthened text, an altered ending, text too long for
  // any name, and text that was never encoded.
  for (const std::string& c : cases) EXPECT_FALSE(DecodeHighscore(42, c)) << c;
  // The id takes part in the encoding, so text written for game 42 does not decode for game 43.
  EXPECT_FALSE(DecodeHighscore(43, good)) << "another game's entry";
  std::mt19937 random(7);
  // Random text of any length below 600 must decode without fault; the result is not checked. Half
  // of its characters are letters 'A' to 'P' and half are any byte.
  for (int i = 0; i < 2000; ++i) {
    std::string text(size_t(random() % 600), ' ');
    for (char& c : text) c = static_cast<char>(random() % 2 ? 'A' + random() % 16 : random());
    DecodeHighscore(int32_t(random()), text);
  }
}

struct HighscoreTableTest : ::testing::Test {
  test::ScratchFolder dir;
  std::string nobody = "<nobody>";
};

TEST_F(HighscoreTableTest, KeptAcrossTwoOpeningsInOrderWithTiesBelow) {
  const std::string file = dir / "registry.db";
  {
    RegistryStore store(file);
    HighscoreTable table(store, 77, nobody);
    EXPECT_EQ(table.Add({"first", 100}), 1);
    EXPECT_EQ(table.Add({"second", 50}), 2);
    // Add returns the 1-based place; the tie lands below the earlier 100, so it takes place 2 and
    // "second" moves down.
    EXPECT_EQ(table.Add({"tie", 100}), 2) << "an equal score goes below";
    // A score of 0 is not strictly above the 0 of the empty places, so it gets no place and Add
    // returns -1.
    EXPECT_EQ(table.Add({"zero", 0}), -1) << "not strictly above the empty places";
  }
  // Opening the file again shows that the order was written to the store, not only held in memory.
  RegistryStore store(file);
  HighscoreTable table(store, 77, nobody);
  const char* names[] = {"first", "tie", "second", "<nobody>"};
  const int32_t scores[] = {100, 100, 50, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(table.Read(i + 1).name, names[i]);
    EXPECT_EQ(table.Read(i + 1).score, scores[i]);
  }
  // Places 0 and 11 lie outside 1 to 10 and read as the empty entry.
  EXPECT_EQ(table.Read(0).name, "<nobody>");
  EXPECT_EQ(table.Read(11).score, 0);
  HighscoreTable other(store, 78, nobody);
  EXPECT_EQ(other.Read(1).name, "<nobody>") << "each game has its own table";
}

TEST_F(HighscoreTableTest, TheTenthPlaceFallsOffAndClearKeepsTheNameOfItsTime) {
  RegistryStore store(dir / "registry.db");
  HighscoreTable table(store, 1, nobody);
  // p1 to p10 score 99 down to 90, so 95 ties with p5 and goes below it to place 6. That pushes
  // p10 out and leaves p9, at 91, in tenth place.
  for (int i = 1; i <= 10; ++i) table.Add({"p" + std::to_string(i), 100 - i});
  EXPECT_EQ(table.Add({"late", 95}), 6) << "below the equal score";
  EXPECT_EQ(table.Read(10).name, "p9");
  // Because ties go below, a score equal to the tenth place earns no place.
  EXPECT_EQ(table.PlaceFor(table.Read(10).score), -1);
  // Clear writes the nobody name as it is at the moment of the call, so the later change is not
  // seen.
  nobody = "empty";
  table.Clear();
  nobody = "changed";
  EXPECT_EQ(table.Read(10).name, "empty");
}

TEST_F(HighscoreTableTest, DamagedStoredValueReadsAsEmpty) {
  RegistryStore store(dir / "registry.db");
  // Text that is not encoded, and a value whose text is empty, both read as empty places.
  store.Write(kRootCurrentUser, "Software\\Quilvane\\Scores\\3", "Rank1", {false, 0, "ZZZZ"});
  store.Write(kRootCurrentUser, "Software\\Quilvane\\Scores\\3", "Rank2", {true, 5, ""});
  HighscoreTable table(store, 3, nobody);
  EXPECT_EQ(table.Read(1).name, "<nobody>");
  EXPECT_EQ(table.Read(2).score, 0);
}

TEST_F(HighscoreTableTest, TheWindowTypesIntoTheNewPlaceOnly) {
  RegistryStore store(dir / "registry.db");
  HighscoreTable table(store, 1, nobody);
  HighscoreLook look;
  // Place 1 starts with an empty name, and the form is then created to edit that place.
  table.Insert(1, {"", 10});
  HighscoreForm form(look, table, 1, nullptr);
  test::FakeKitFrame frame;
  form.Arrange(frame);
  // The key coded 8 removes the 'x' and the tab is not typed, which leaves "Al". The place being
  // edited shows a trailing '|' cursor.
  frame.keys = {{0, false, 'A'}, {0, false, 'x'}, {8}, {0, false, '\t'}, {0, false, 'l'}};
  form.Frame(frame);
  EXPECT_EQ(form.TypedName(), "Al");
  EXPECT_EQ(form.NameShown(1), "Al|");
  EXPECT_EQ(form.NameShown(2), "<nobody>");
  EXPECT_FALSE(form.Done());
  frame.NextFrame();
  frame.keys = {{13}};
  form.Frame(frame);
  EXPECT_TRUE(form.Done());

  // With place -1 there is no name to edit, so the typed 'A' is lost and the key coded 27 ends the
  // form.
  HighscoreForm plain(look, table, -1, nullptr);
  frame.NextFrame();
  frame.keys = {{0, false, 'A'}, {27}};
  plain.Frame(frame);
  EXPECT_EQ(plain.TypedName(), "");
  EXPECT_TRUE(plain.Done());
}

}  // namespace
}  // namespace qv
