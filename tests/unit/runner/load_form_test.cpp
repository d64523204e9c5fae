/*
 * Tests the loading window's geometry and content, and the temporary directory helper.
 * LoadForm::Show takes the game settings and a debug-message flag and hands the platform a layout
 * and progress updates, which the fake platform records for checking. TempDir is checked for
 * unique private directories, created files, and removal that leaves link targets alone.
 */
#include <gtest/gtest.h>

#include "fake_platform.h"
#include "platform/temp_dir.h"
#include "resources/game_settings.h"
#include "runner/load_form.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace qv {
namespace {

// ProgressBarWidth scales the full width by a percentage and rounds exact halves to the even
// neighbour: 250 at 1% is 2.5, giving 2, while 350 at 1% is 3.5, giving 4.
TEST(LoadForm, BarWidthRoundsHalvesToEven) {
  EXPECT_EQ(ProgressBarWidth(289, 0), 0);
  EXPECT_EQ(ProgressBarWidth(289, 100), 289);
  EXPECT_EQ(ProgressBarWidth(250, 1), 2);  // 2.5 → 2
  EXPECT_EQ(ProgressBarWidth(350, 1), 4);  // 3.5 → 4
}

TEST(LoadForm, LayoutFollowsPictureAndSettings) {
  test::FakePlatform platform;
  LoadForm form(platform);
  GameSettings settings;
  settings.loading_picture = TBitmap32(400, 100);
  // The transparent colour is taken from the picture pixel written here at (0, 99).
  settings.loading_picture->At(0, 99) = 0xFF123456;
  settings.transparent = true;
  settings.progress_bar = false;
  settings.back_bar_picture = TBitmap32(10, 10);
  form.Show(settings, true);
  const LoadWindowLayout& l = platform.shown_layout;
  EXPECT_EQ(l.client_width, 400);
  EXPECT_EQ(l.client_height, 100);
  EXPECT_EQ(l.left, (1024 - 400) / 2);
  EXPECT_EQ(l.bar_top, 68);
  EXPECT_EQ(l.empty_bar_width, 352);
  EXPECT_EQ(l.transparent_colour, 0xFF123456u);
  EXPECT_FALSE(l.bars_visible);
  EXPECT_FALSE(l.label_visible);  // no bar, no message, whatever the debug mode
  EXPECT_FALSE(l.empty_bar);      // bar pictures are ignored without the bar
  // Show moves the pictures out of the settings, leaving both optionals empty.
  EXPECT_FALSE(settings.loading_picture);  // the stored pictures are handed over
  EXPECT_FALSE(settings.back_bar_picture);
  EXPECT_EQ(platform.progress.back().label, "Loading");
  EXPECT_EQ(platform.progress.back().width, 0);
}

TEST(LoadForm, LabelNeedsMessagesAndBar) {
  for (bool messages : {false, true}) {
    test::FakePlatform platform;
    LoadForm form(platform);
    GameSettings settings;
    form.Show(settings, messages);
    // With default settings, the message label shows exactly when debug messages are on.
    EXPECT_EQ(platform.shown_layout.label_visible, messages);
    EXPECT_EQ(platform.shown_layout.client_width, 332);
  }
}

TEST(TempDir, CreatesPrivateUniqueDirectoriesAndRemovesThem) {
  namespace fs = std::filesystem;
  // The process id keeps separate test processes apart. The nested path does not exist yet, so
  // MakeIn must create it.
  fs::path base = fs::temp_directory_path() / ("qv_temp_test_" + std::to_string(::getpid()));
  std::string first_path;
  {
    TempDir a, b;
    ASSERT_TRUE(a.MakeIn((base / "nested").string()));
    ASSERT_TRUE(b.MakeIn((base / "nested").string()));
    EXPECT_NE(a.Path(), b.Path());
    EXPECT_EQ(fs::path(a.Path()).filename().string().rfind("qv_ttt_", 0), 0u);
    struct stat st;
    ASSERT_EQ(::stat(a.Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::string f1 = a.TempFileName(".wav"), f2 = a.TempFileName(".wav");
    EXPECT_TRUE(fs::exists(f1));
    EXPECT_NE(f1, f2);
    EXPECT_EQ(fs::path(f1).extension(), ".wav");
    // A link inside must not take its target with it.
    fs::create_directories(base / "keep");
    std::ofstream(base / "keep" / "precious.txt") << "x";
    fs::create_directory_symlink(base / "keep", fs::path(a.Path()) / "link");
    first_path = a.Path();
  }
  EXPECT_FALSE(fs::exists(first_path));
  EXPECT_TRUE(fs::exists(base / "keep" / "precious.txt"));
  fs::remove_all(base);
}

}  // namespace
}  // namespace qv
