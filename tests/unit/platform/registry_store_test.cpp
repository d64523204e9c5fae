/*
 * Checks RegistryStore, which keeps registry-style values in a database file keyed by root, key
 * path and value name. Values written through one store are read back by another store on the same
 * file, and names match regardless of case. A key path is stored as text, never used as a file
 * path. A file that cannot be used reads as empty and refuses writes, and two stores writing the
 * same file at once both succeed.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/host_files.h"
#include "platform/registry_store.h"
#include "scratch_folder.h"

using namespace qv;

namespace {

// The helpers build values in the order is_real, real, text.
RegistryValue Text(std::string text) { return {false, 0, std::move(text)}; }
RegistryValue Real(double real) { return {true, real, {}}; }

}  // namespace

TEST(RegistryStore, ValuesComeBackFromAnotherOpeningOfTheSameFile) {
  test::ScratchFolder dir;
  // The folders above the file do not exist yet; the first write creates them.
  const std::string file = dir / "deep/folder/registry.db";
  {
    RegistryStore store(file);
    EXPECT_FALSE(store.Read(kRootCurrentUser, "Software\\Game", "name"));
    EXPECT_FALSE(HostAttributes(file)) << "reading creates nothing";
    // Leading and trailing backslashes around the key are ignored, and the text keeps its embedded
    // NUL, so its length is 4.
    ASSERT_TRUE(store.Write(kRootCurrentUser, "\\Software\\Game\\", "name", Text(std::string("A\0nn", 4))));
    ASSERT_TRUE(store.Write(kRootCurrentUser, "Software\\Game", "volume", Real(0.75)));
    ASSERT_TRUE(store.Write(kRootLocalMachine, "Software\\Game", "volume", Real(-1)));
  }
  RegistryStore again(file);
  // Key path and value name are found regardless of case.
  std::optional<RegistryValue> name = again.Read(kRootCurrentUser, "software\\GAME", "NAME");
  ASSERT_TRUE(name);
  EXPECT_FALSE(name->is_real);
  EXPECT_EQ(name->text, std::string("A\0nn", 4));
  std::optional<RegistryValue> volume = again.Read(kRootCurrentUser, "\\Software\\Game", "Volume");
  ASSERT_TRUE(volume);
  EXPECT_TRUE(volume->is_real);
  EXPECT_EQ(volume->real, 0.75);
  EXPECT_EQ(again.Read(kRootLocalMachine, "Software\\Game", "volume")->real, -1);
  // Each root is separate, so kRootUsers has nothing.
  EXPECT_FALSE(again.Read(kRootUsers, "Software\\Game", "volume"));
  // A value written again takes the new kind.
  ASSERT_TRUE(again.Write(kRootCurrentUser, "Software\\Game", "VOLUME", Text("loud")));
  EXPECT_EQ(again.Read(kRootCurrentUser, "Software\\Game", "volume")->text, "loud");
}

TEST(RegistryStore, KeysAreDataNotPaths) {
  test::ScratchFolder dir;
  RegistryStore store(dir / "registry.db");
  ASSERT_TRUE(store.Write(kRootCurrentUser, "..\\..\\etc", "x", Text("1")));
  // Text that looks like a database command is stored as a key like any other.
  ASSERT_TRUE(store.Write(kRootCurrentUser, "a'; DROP TABLE registry_values; --", "y", Text("2")));
  EXPECT_EQ(store.Read(kRootCurrentUser, "..\\..\\etc", "x")->text, "1");
  EXPECT_EQ(store.Read(kRootCurrentUser, "a'; DROP TABLE registry_values; --", "y")->text, "2");
  // No etc folder appears, so the .. in the key never reached the disk.
  EXPECT_FALSE(HostAttributes(dir / "etc"));
}

TEST(RegistryStore, AnUnwritableStoreReadsAsEmptyAndRefusesWrites) {
  test::ScratchFolder dir;
  // A file with other contents is not opened as a database.
  std::string not_a_database = dir.Write("registry.db", "this is no database");
  RegistryStore store(not_a_database);
  EXPECT_FALSE(store.Read(kRootCurrentUser, "k", "n"));
  EXPECT_FALSE(store.Write(kRootCurrentUser, "k", "n", Text("v")));
  // A path under a regular file cannot be created, so the write fails.
  RegistryStore in_a_file(not_a_database + "/below/registry.db");
  EXPECT_FALSE(in_a_file.Write(kRootCurrentUser, "k", "n", Text("v")));
}

// Two runs of games writing at the same moment: every write of both lands.
TEST(RegistryStore, TwoWritersAtOnceBothSucceed) {
  test::ScratchFolder dir;
  const std::string file = dir / "registry.db";
  constexpr int kWrites = 150;
  // Each thread opens its own store on the same file.
  auto writer = [&](const char* name, bool& all_written) {
    RegistryStore store(file);
    all_written = true;
    // Write comes before the &&, so every value is attempted even after a failure; all_written
    // ends true only if each write succeeded.
    for (int i = 0; i < kWrites; ++i)
      all_written = store.Write(kRootCurrentUser, "Software\\Shared", name + std::to_string(i), Real(i)) && all_written;
  };
  bool first = false, second = false;
  std::thread a(writer, "a", std::ref(first));
  std::thread b(writer, "b", std::ref(second));
  a.join();
  b.join();
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
  RegistryStore reader(file);
  for (int i = 0; i < kWrites; ++i) {
    EXPECT_EQ(reader.Read(kRootCurrentUser, "Software\\Shared", "a" + std::to_string(i))->real, i);
    EXPECT_EQ(reader.Read(kRootCurrentUser, "Software\\Shared", "b" + std::to_string(i))->real, i);
  }
}
