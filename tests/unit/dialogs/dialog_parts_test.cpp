/*
 * Tests small dialog pieces: integer text parsing, menu item parsing and MenuForm, ColourForm,
 * file filters, and FileChooser over a temporary folder. A form finishes either through Frame,
 * given a FakeKitFrame with queued clicks and keys, or through Answer with a text. Done, Result
 * and AnswerTaken then report the outcome, and a refused or escaped dialog gives its default.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/colour_form.h"
#include "dialogs/file_chooser.h"
#include "dialogs/integer_text.h"
#include "dialogs/menu_form.h"
#include "fake_kit_frame.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Only an optional sign, decimal digits and surrounding spaces are accepted, with leading zeros
// allowed. A tab, an inner space, a fraction, a hex prefix or a value outside int32 gives no
// value.
TEST(IntegerTextTest, SignDigitsAndSpacesOnly) {
  const struct {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"42", 42},           {"  -7 ", -7},       {"+15", 15},         {"007", 7},
      {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt}, {"", std::nullopt}, {"   ", std::nullopt},
      {"abc", std::nullopt}, {"12abc", std::nullopt}, {"1 2", std::nullopt}, {"-", std::nullopt},
      {"+-3", std::nullopt}, {"3.5", std::nullopt}, {"0x10", std::nullopt}, {"\t5", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseIntegerText(c.text), c.value) << '"' << c.text << '"';
}

// Separators take no index, so the items after them keep counting from where they were.
TEST(MenuFormTest, SeparatorsTakeNoIndex) {
  std::vector<MenuEntry> entries = ParseMenuItems("Open|-|Save|-|-|Quit");
  ASSERT_EQ(entries.size(), 6u);
  const int32_t indexes[] = {0, -1, 1, -1, -1, 2};
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].index, indexes[i]) << i;
  EXPECT_EQ(entries[5].text, "Quit");
  // Empty text still gives one empty item.
  EXPECT_EQ(ParseMenuItems("").size(), 1u);
  EXPECT_EQ(ParseMenuItems("a||b")[2].index, 2);  // an empty item still counts
}

TEST(MenuFormTest, ClickingChoosesTheItemsIndex) {
  MenuForm menu("show_menu", "Open|-|Save|Quit", 5, 6, -1);
  test::FakeKitFrame frame;
  // Arrange places the window at the given x and y and marks it to close when it loses focus.
  KitWindowSpec spec = menu.Arrange(frame);
  EXPECT_EQ(spec.x, 5);
  EXPECT_EQ(spec.y, 6);
  EXPECT_TRUE(spec.close_on_focus_loss);
  frame.clicks = {3};  // the fourth row: "Quit"
  menu.Frame(frame);
  // Only the three real items become menu items; the separator does not.
  EXPECT_EQ(frame.menu_items.size(), 3u);
  EXPECT_TRUE(menu.Done());
  EXPECT_EQ(menu.Result(), 2);
}

TEST(MenuFormTest, AnswersAndCancelGiveTheDefault) {
  const struct {
    std::optional<std::string> answer;
    double result;
    const char* taken;
  } cases[] = {{"0", 0, "0"}, {"2", 2, "2"}, {"3", -1, "cancel"}, {"-1", -1, "cancel"},
               {"cancel", -1, "cancel"}, {"Save", -1, "cancel"}, {std::nullopt, -1, "cancel"}};
  // Only an index text naming an item is taken. "3" is past the last index 2, and any other text
  // or no answer gives the default -1 and records cancel.
  for (const auto& c : cases) {
    MenuForm menu("show_menu", "Open|-|Save|Quit", 0, 0, -1);
    menu.Answer(c.answer);
    EXPECT_EQ(menu.Result(), c.result) << c.answer.value_or("(none)");
    EXPECT_EQ(menu.AnswerTaken(), c.taken) << c.answer.value_or("(none)");
  }
  MenuForm escaped("show_menu", "a|b", 0, 0, 7);
  test::FakeKitFrame frame;
  escaped.Arrange(frame);
  frame.keys = {{27}};
  // Key code 27 closes the menu with its default of 7.
  escaped.Frame(frame);
  EXPECT_TRUE(escaped.Done());
  EXPECT_EQ(escaped.Result(), 7);
}

TEST(ColourFormTest, OkTakesThePickedColourAndCancelTheDefault) {
  test::FakeKitFrame frame;
  ColourForm picked(255);
  picked.Arrange(frame);
  frame.picked = 0x00FF00;
  frame.clicks = {1};
  // A click on button 1 takes frame.picked as the result.
  picked.Frame(frame);
  EXPECT_TRUE(picked.Chosen());
  EXPECT_EQ(picked.Result(), 0x00FF00u);

  // This form is never arranged, and the frame is reused with its clicks cleared, so only key code
  // 27 reaches it and the default stays.
  ColourForm escaped(255);
  frame.clicks.clear();
  frame.keys = {{27}};
  escaped.Frame(frame);
  EXPECT_FALSE(escaped.Chosen());
  EXPECT_EQ(escaped.Result(), 255u);

  ColourForm answered(255);
  // A decimal number answer is taken as the colour, and non-numeric text leaves nothing chosen.
  answered.Answer("16711680");
  EXPECT_EQ(answered.Result(), 16711680u);
  ColourForm refused(255);
  refused.Answer("red");
  EXPECT_FALSE(refused.Chosen());
}

TEST(FileFilterTest, PairsOfDescriptionAndPatterns) {
  // Descriptions and ';'-separated patterns alternate around '|'. A trailing description without
  // patterns gets an empty list.
  std::vector<FileFilter> filters = ParseFileFilters("Text|*.txt;*.log|All|*.*|Odd");
  ASSERT_EQ(filters.size(), 3u);
  EXPECT_EQ(filters[0].description, "Text");
  EXPECT_EQ(filters[0].patterns, (std::vector<std::string>{"*.txt", "*.log"}));
  EXPECT_TRUE(filters[2].patterns.empty());
  EXPECT_TRUE(ParseFileFilters("").empty());
  const struct {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {{"a.txt", "*.txt", true},   {"A.TXT", "*.txt", true},   {"a.txt.bak", "*.txt", false},
               {"readme", "*.*", true},    {"x1.png", "x?.png", true}, {"x12.png", "x?.png", false},
               {"save.sav", "s*e*.sav", true}, {"sav", "*.sav", false}};
  // Matching ignores case and must cover the whole name, so a name with text after the pattern
  // fails.
  for (const auto& c : cases)
    EXPECT_EQ(MatchesFilter(c.name, FileFilter{"", {c.pattern}}), c.match) << c.name << " " << c.pattern;
}

class FileChooserTest : public ::testing::Test {
 protected:
  // A folder per test: ctest runs the tests of this fixture at the same time.
  FileChooserTest()
      : dir_(fs::temp_directory_path() /
             ("qv_chooser_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    // Starting from an empty folder each time means only the four files below exist.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "levels");
    // The dot-named file is never listed in the expected rows.
    for (const char* name : {"notes.txt", "score.dat", "levels/one.txt", ".hidden.txt"}) std::ofstream(dir_ / name) << "x";
  }
  ~FileChooserTest() override { fs::remove_all(dir_); }
  // Collects the displayed names of the chooser's rows, in order.
  std::vector<std::string> Names(const FileChooser& c) {
    std::vector<std::string> names;
    for (const ListedEntry& e : c.Rows()) names.push_back(e.name);
    return names;
  }
  fs::path dir_;
};

TEST_F(FileChooserTest, FiltersWalkingAndChoosing) {
  const std::string root = dir_.string();
  FileChooser open("get_open_filename", ChooserMode::kOpen, "Open", "Text|*.txt|All|*.*", "notes.txt", root);
  EXPECT_EQ(open.Folder(), root);
  // Rows are "..", then folders, then the files that match the current filter. score.dat appears
  // only under All.
  EXPECT_EQ(Names(open), (std::vector<std::string>{"..", "levels", "notes.txt"}));
  open.ChooseFilter(1);
  EXPECT_EQ(Names(open), (std::vector<std::string>{"..", "levels", "notes.txt", "score.dat"}));
  // Activating a folder row enters that folder, and activating row 0 goes back up.
  open.Activate(1);  // into "levels"
  EXPECT_EQ(open.Folder(), root + "/levels");
  open.SetName("missing.txt");
  open.Accept();  // opening needs a file that is there
  EXPECT_FALSE(open.Done());
  open.Activate(0);  // ".." back up
  EXPECT_EQ(open.Folder(), root);
  // Under the All filter, row 3 is score.dat.
  open.Select(3);
  open.Accept();
  EXPECT_TRUE(open.Done());
  EXPECT_EQ(open.Result(), root + "/score.dat");

  // A start name with a folder part sets the folder, overriding "/", and saving accepts a file
  // that does not exist.
  FileChooser save("get_save_filename", ChooserMode::kSave, "Save As", "", root + "/new.sav", "/");
  EXPECT_EQ(save.Folder(), root);
  save.Accept();
  EXPECT_EQ(save.Result(), root + "/new.sav");

  // Folder mode lists only folders and accepts the folder it is showing.
  FileChooser folder("get_directory", ChooserMode::kFolder, "Pick", "", root, "/");
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"..", "levels"}));
  folder.Accept();
  EXPECT_EQ(folder.Result(), root);
}

TEST_F(FileChooserTest, AnswersAreNamesOrCancel) {
  FileChooser answered("get_open_filename", ChooserMode::kOpen, "Open", "", "", dir_.string());
  // An answer is taken as given, without checking it against the folder.
  answered.Answer("any/name.txt");
  EXPECT_EQ(answered.Result(), "any/name.txt");
  FileChooser cancelled("get_open_filename", ChooserMode::kOpen, "Open", "", "", dir_.string());
  // The "cancel" answer gives an empty result.
  cancelled.Answer("cancel");
  EXPECT_EQ(cancelled.Result(), "");
  EXPECT_EQ(cancelled.AnswerTaken(), "cancel");
  FileChooser escaped("get_directory", ChooserMode::kFolder, "Pick", "", "", dir_.string());
  test::FakeKitFrame frame;
  frame.keys = {{27}};
  // Key code 27 closes the chooser with an empty result.
  escaped.Frame(frame);
  EXPECT_TRUE(escaped.Done());
  EXPECT_EQ(escaped.Result(), "");
}

}  // namespace
}  // namespace qv
