/*
 * Checks how host file names are formed and used. LocalSpelling turns a Windows-style name into a
 * local one, and HostPath then finds each element on disk regardless of case. The host file
 * helpers list folders, report attributes, move, copy, delete and write atomically. Each test
 * works in its own ScratchFolder. A listing keeps only entries whose links stay inside the listed
 * folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host_files.h"
#include "platform/host_paths.h"
#include "scratch_folder.h"

using namespace qv;

namespace fs = std::filesystem;

TEST(HostPaths, WindowsNamesAreSpelledTheLocalWay) {
  // Backslashes become slashes and a leading drive letter with its colon is dropped, so C:data\x
  // stays relative and c:\x becomes rooted.
  EXPECT_EQ(LocalSpelling("data\\level1.txt"), "data/level1.txt");
  EXPECT_EQ(LocalSpelling("C:data\\x"), "data/x");
  EXPECT_EQ(LocalSpelling("c:\\x"), "/x");
  EXPECT_EQ(LocalSpelling("1:x"), "1:x");  // not a drive letter
  // A bare drive leaves an empty name.
  EXPECT_EQ(LocalSpelling("x:"), "");
  EXPECT_EQ(LocalSpelling("/already/local"), "/already/local");
  EXPECT_EQ(LocalSpelling(""), "");
}

TEST(HostPaths, EachPathElementIsFoundInAnyCase) {
  test::ScratchFolder dir;
  dir.Write("Data/Level1.TXT", "level");
  dir.Write("Data/Sub Folder/x.ini", "x");
  const std::string base = dir.Path();
  EXPECT_EQ(HostPath(base + "\\data\\level1.txt"), base + "/Data/Level1.TXT");
  // Every element, folder or file, is matched on its own, including one that contains a space.
  EXPECT_EQ(HostPath(base + "/DATA/sub folder/X.INI"), base + "/Data/Sub Folder/x.ini");
  // The part that exists in no spelling is kept as given: a new file goes into the
  // folder that is there.
  EXPECT_EQ(HostPath(base + "\\data\\New.txt"), base + "/Data/New.txt");
  EXPECT_EQ(HostPath(base + "\\data\\new\\deeper.txt"), base + "/Data/new/deeper.txt");
  // The exact spelling wins when it exists, even beside a differently cased twin.
  dir.Write("data/level1.txt", "twin");
  EXPECT_EQ(HostPath(base + "/data/level1.txt"), base + "/data/level1.txt");
  EXPECT_EQ(HostPath(base + "/DATA/LEVEL1.TXT"), base + "/Data/Level1.TXT");  // first in byte order
}

TEST(HostPaths, RelativeNamesResolveInTheCurrentFolder) {
  test::ScratchFolder dir;
  dir.Write("Saves/Slot1.DAT", "1");
  std::string before = fs::current_path().string();
  // chdir changes the folder for the whole process, so the folder in use before is put back at the
  // end.
  ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
  EXPECT_EQ(HostPath("saves\\slot1.dat"), "Saves/Slot1.DAT");
  // Elements are matched one by one and . and .. are kept, not collapsed, so both spellings of
  // saves become Saves.
  EXPECT_EQ(HostPath("./SAVES/../saves/slot1.dat"), "./Saves/../Saves/Slot1.DAT");
  // A drive-qualified relative name reaches the same file.
  EXPECT_TRUE(HostFileExists(HostPath("C:saves\\SLOT1.dat")));
  ASSERT_EQ(::chdir(before.c_str()), 0);
}

TEST(HostFiles, ListingStaysInsideTheFolder) {
  test::ScratchFolder dir;
  dir.Write("searched/B.txt", "b");
  dir.Write("searched/a.txt", "a");
  dir.Write("searched/inner/c.txt", "c");
  dir.Write("secret.txt", "outside");
  const std::string searched = dir / "searched";
  // Links: to the outside file by absolute and by relative path, to the root, to a file inside,
  // and to nothing.
  fs::create_symlink(dir / "secret.txt", searched + "/escape.txt");
  fs::create_symlink("../secret.txt", searched + "/relative_escape.txt");
  fs::create_symlink("/", searched + "/root");
  fs::create_symlink("inner/c.txt", searched + "/shortcut.txt");
  fs::create_symlink("missing.txt", searched + "/broken.txt");
  std::vector<std::string> names;
  for (const FolderEntry& entry : HostListFolder(searched)) names.push_back(entry.name);
  // Both dot entries are listed, names sort without regard to case, and the link into inner stays.
  // The links that leave the folder or point nowhere (escape.txt, relative_escape.txt, root and
  // broken.txt) are left out.
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "a.txt", "B.txt", "inner", "shortcut.txt"}));
}

TEST(HostFiles, AttributesMoveAndCopy) {
  test::ScratchFolder dir;
  std::string file = dir.Write("file.txt", "x");
  std::string hidden = dir.Write(".hidden", "h");
  // A plain file reports the archive bit alone.
  EXPECT_EQ(HostAttributes(file), uint32_t(kAttributeArchive));
  // A leading dot makes a name hidden.
  EXPECT_EQ(HostAttributes(hidden).value() & kAttributeHidden, uint32_t(kAttributeHidden));
  EXPECT_EQ(HostAttributes(dir.Path()).value() & kAttributeDirectory, uint32_t(kAttributeDirectory));
  // A missing path gives no value at all.
  EXPECT_FALSE(HostAttributes(dir / "missing"));
  // A move never replaces; a copy does.
  std::string other = dir.Write("other.txt", "y");
  // The move fails because other.txt exists, and other.txt keeps its contents.
  EXPECT_FALSE(HostMovePath(file, other));
  EXPECT_EQ(HostReadFile(other), "y");
  EXPECT_TRUE(HostCopyFile(file, other));
  EXPECT_EQ(HostReadFile(other), "x");
  EXPECT_TRUE(HostMovePath(file, dir / "moved.txt"));
  EXPECT_FALSE(HostFileExists(file));
  EXPECT_FALSE(HostDeleteFile(dir.Path()));  // never a folder
  EXPECT_TRUE(HostDirectoryExists(dir.Path()));
}

TEST(HostFiles, AnAtomicWriteReplacesTheWholeFileAndLeavesNothingBehind) {
  test::ScratchFolder dir;
  std::string file = dir.Write("save.ini", "old contents");
  ASSERT_TRUE(HostWriteFileAtomically(file, "new"));
  EXPECT_EQ(HostReadFile(file), "new");
  size_t entries = 0;
  // Counting regular files shows that no temporary file is left beside save.ini.
  for (const auto& entry : fs::directory_iterator(dir.Path())) entries += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 1u);
  // A missing parent folder makes the write fail; the folder is not created.
  EXPECT_FALSE(HostWriteFileAtomically(dir / "no/such/folder/x.ini", "x"));
}
