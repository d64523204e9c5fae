/*
 * Tests exporting a game's included data files to disk and removing them when the game ends. The
 * fixture makes a scratch folder the current folder, so relative names such as "plain.txt" land
 * inside it, and it builds a headless game whose included_files list each test fills through Add.
 * The tests call ExportAllIncludedFiles or ExportIncludedFile, then check the results through
 * HostReadFile and HostAttributes. RemoveIncludedFilesAtEnd is called only after
 * remove_at_game_end has been set on the files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "functions/included_files.h"
#include "platform/host_files.h"
#include "platform/platform.h"
#include "resources/data_file.h"
#include "runtime/game.h"
#include "scratch_folder.h"

using namespace qv;

namespace {

// A game in a scratch folder that is the current folder while the test runs.
class IncludedFiles : public ::testing::Test {
 protected:
  // The folder is saved before the chdir so TearDown can return to it, and the next test then
  // starts where this one began.
  void SetUp() override {
    before_ = std::filesystem::current_path().string();
    ASSERT_EQ(::chdir(dir_.Path().c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(::chdir(before_.c_str()), 0); }

  // Every file is stored, holds the two bytes "hi" and stays in memory after export, so its
  // content can be compared after writing. Only the name, kind and folder vary from test to test.
  CDataFile& Add(const std::string& name, int32_t kind, const std::string& folder = {}) {
    auto file = std::make_unique<CDataFile>();
    file->file_name = name;
    file->export_kind = kind;
    file->export_folder = folder;
    file->stored = true;
    file->data = {'h', 'i'};
    file->free_after_export = false;
    game_.data.included_files.push_back(std::move(file));
    return *game_.data.included_files.back();
  }

  // Members are built in declaration order: the scratch folder exists first, and the game takes
  // the platform built on the line just above it.
  test::ScratchFolder dir_;
  std::string before_;
  std::unique_ptr<Platform> platform_ = MakeHeadlessPlatform();
  Game game_{*platform_, RunOptions{}};
};

}  // namespace

TEST_F(IncludedFiles, ExportedIntoTheCurrentFolderOrAFolderThatIsMadeForThem) {
  Add("plain.txt", 2);
  Add("Level.dat", 3, "Levels\\Pack");
  // The file is on disk before the export, so the export has to leave it alone rather than replace
  // it.
  dir_.Write("existing.txt", "kept");
  Add("existing.txt", 2);
  ExportAllIncludedFiles(game_);
  EXPECT_EQ(HostReadFile("plain.txt"), "hi");
  EXPECT_EQ(HostReadFile("Levels/Pack/Level.dat"), "hi");
  EXPECT_EQ(HostReadFile("existing.txt"), "kept");  // overwrite is off
  // Removal is asked for all three files, but existing.txt must survive because this run did not
  // write it.
  for (auto& file : game_.data.included_files) file->remove_at_game_end = true;
  RemoveIncludedFilesAtEnd(game_);
  EXPECT_FALSE(HostAttributes("plain.txt"));
  EXPECT_FALSE(HostAttributes("Levels/Pack/Level.dat"));
  EXPECT_EQ(HostReadFile("existing.txt"), "kept");  // not written by this run
}

TEST_F(IncludedFiles, SecureModeExportsOnlyBareNamesIntoTheCurrentFolder) {
  game_.runtime.secure_mode = true;
  CDataFile& nested = Add("sub\\x.txt", 2);
  CDataFile& folder = Add("y.txt", 3, "Exports");
  CDataFile& bare = Add("z.txt", 2);
  // The sub folder exists, so the refusal below cannot come from a missing folder.
  std::filesystem::create_directory("sub");
  EXPECT_EQ(ExportIncludedFile(game_, nested), "In secure mode you cannot export a data file to sub\\x.txt");
  EXPECT_EQ(ExportIncludedFile(game_, folder), "In secure mode you cannot export a data file to an indicated directory.");
  EXPECT_EQ(ExportIncludedFile(game_, bare), "");
  EXPECT_FALSE(HostAttributes("sub/x.txt"));
  EXPECT_FALSE(HostAttributes("Exports"));
  EXPECT_EQ(HostReadFile("z.txt"), "hi");
}
