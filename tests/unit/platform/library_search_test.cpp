/*
 * Checks how a Windows library name becomes a list of candidate host file names, and how those
 * files are found in a folder without regard to case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/library_search.h"
#include "scratch_folder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

TEST(LibrarySearch, FileNamesOfAWindowsLibraryName) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
  };
  // A .dll name in any case gives the .so name, then that name with a lib prefix, then the name
  // itself, keeping any folder. Other names, and a .dll with no stem, stay as they are.
  const Case cases[] = {
      {"x.dll", {"x.so", "libx.so", "x.dll"}},
      {"Sound.DLL", {"Sound.so", "libSound.so", "Sound.DLL"}},
      {"dir/x.dll", {"dir/x.so", "dir/libx.so", "dir/x.dll"}},
      {"x.so", {"x.so"}},
      {"plain", {"plain"}},
      {".dll", {".dll"}},
  };
  for (const Case& c : cases) EXPECT_EQ(LibraryFileNames(c.name), c.files) << c.name;
}

TEST(LibrarySearch, FilesAreFoundIgnoringCase) {
  test::ScratchFolder scratch;
  fs::path folder = scratch.Path();
  fs::create_directories(folder / "Sub");
  std::ofstream(folder / "Sub" / "LibX.so") << "x";
  const std::string found = (fs::absolute(folder) / "Sub" / "LibX.so").lexically_normal().string();
  // A match returns the file's absolute, normalized path in its real spelling.
  EXPECT_EQ(FindFileIgnoringCase(folder.string(), "sub/libx.SO"), found);
  EXPECT_EQ(FindFileIgnoringCase(folder.string(), "Sub/LibX.so"), found);
  EXPECT_EQ(FindFileIgnoringCase(folder.string(), "sub"), "");  // a folder is not a library
  EXPECT_EQ(FindFileIgnoringCase(folder.string(), "sub/other.so"), "");
  EXPECT_EQ(FindFileIgnoringCase((folder / "none").string(), "x.so"), "");
  // FolderOfFile gives the containing folder, returns a folder's own path unchanged, and gives .
  // for a bare name.
  EXPECT_EQ(FolderOfFile((folder / "game.qvg").string()), folder.string());
  EXPECT_EQ(FolderOfFile(folder.string()), folder.string());
  EXPECT_EQ(FolderOfFile("game.qvg"), ".");
}

}  // namespace
}  // namespace qv
