// Extension packages: the stored layout of the content block, the files put into the
// package folder, and the names that may never leave it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/encipher.h"
#include "full_game_data.h"
#include "resources/extension_files.h"
#include "resources/safe_names.h"
#include "resources/sections.h"
#include "resources/sound.h"
#include "stream_builder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The section as the format lays it out, built without the package writer: records,
// then a block of the seed and `stored_blocks` compressed contents, enciphered from
// offset 5.
CStream PackageSectionBytes(const CExtensionPackage& p, size_t stored_blocks) {
  CStream s;
  // Section version, then a package count of 1, then the package record's own version; the
  // writer's output starts at the third integer.
  s.WriteInteger(700);
  s.WriteInteger(1);
  s.WriteInteger(700);
  s.WriteString(p.name);
  s.WriteString(p.folder_name);
  s.WriteInteger(int32_t(p.files.size()));
  for (const CExtensionFile& f : p.files) f.Write(s);
  CStream block;
  block.WriteInteger(p.seed);
  // Only stored kinds get a compressed content block, in file order, and at most stored_blocks of
  // them; with the fixture's three stored files, passing 2 leaves out readme.txt's block.
  for (const CExtensionFile& f : p.files)
    if (f.kind != kExtensionNotStored && stored_blocks-- > 0) block.WriteCompressed(CStream(f.content));
  // The seed written first lies before offset 5, so it stays readable and the reader can use it to
  // decipher the rest.
  EncipherRange(block, p.seed, 5, 0);
  // The content is framed as one block after the records.
  s.WriteBlock(block);
  // Rewound so the reader starts at the section version.
  s.SetPosition(0);
  return s;
}

// Everything one section read produces: its result, the filled game data, and every message it
// tried to show.
struct ReadOutcome {
  bool ok = false;
  GameData data;
  std::vector<std::string> messages;
};

ReadOutcome ReadPackages(CStream& s, const std::string& temp_dir) {
  ReadOutcome r;
  ResourceReadContext context;
  context.temp_dir = temp_dir;
  // Messages are collected instead of shown, so tests can compare the exact text.
  context.show_message = [&r](const std::string& m) { r.messages.push_back(m); };
  r.ok = ReadExtensionPackagesSection(s, r.data, context);
  return r;
}

class TempFolder {
 public:
  TempFolder() {
    // The run's random seed and the test name keep concurrent runs and tests apart; remove_all
    // first clears leftovers from an earlier run that did not clean up.
    path_ = fs::temp_directory_path() / ("qv_res_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  // The folder is removed together with everything the read wrote into it.
  ~TempFolder() { fs::remove_all(path_); }
  std::string Path() const { return path_.string(); }

 private:
  fs::path path_;
};

std::vector<uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, which then differs from any non-empty
  // expected content.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(ExtensionPackage, StoredLayoutIsReadWithCodeAndContents) {
  const CExtensionPackage expected = test::MakeFullGameData().extension_packages[0];
  CStream s = PackageSectionBytes(expected, 3);
  ReadOutcome r = ReadPackages(s, "");
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.messages.empty());
  ASSERT_EQ(r.data.extension_packages.size(), 1u);
  const CExtensionPackage& p = r.data.extension_packages[0];
  // Equality covers the functions' code, which the reader gets by splitting the script file's
  // content.
  EXPECT_TRUE(p == expected);
  EXPECT_EQ(p.files[1].functions[1].code, "var s;\r\n\r\ns = \"hi\";\r\nreturn s;");
  // The not-stored file has no block in the layout, so its content stays empty.
  EXPECT_TRUE(p.files[3].content.empty());
}

TEST(ExtensionPackage, WriterProducesTheStoredLayout) {
  const CExtensionPackage p = test::MakeFullGameData().extension_packages[0];
  CStream written;
  p.Write(written);
  // 3 is every stored file of the fixture, so this is the complete layout.
  CStream by_layout = PackageSectionBytes(p, 3);
  // The same bytes after the section's version and count.
  EXPECT_EQ(std::vector<uint8_t>(by_layout.Bytes().begin() + 8, by_layout.Bytes().end()), written.Bytes());
}

TEST(ExtensionPackage, FilesAreWrittenIntoThePackageFolder) {
  TempFolder temp;
  CExtensionPackage p = test::MakeFullGameData().extension_packages[0];
  // Backslashes in the stored folder name become nested directories on the host.
  p.folder_name = "nested\\pack";
  CStream s = PackageSectionBytes(p, 3);
  ReadOutcome r = ReadPackages(s, temp.Path());
  ASSERT_TRUE(r.ok);
  const fs::path dir = fs::path(temp.Path()) / "nested" / "pack";
  EXPECT_EQ(ExtensionPackageDirectory(temp.Path(), p.folder_name), dir.string());
  EXPECT_EQ(FileBytes(dir / "lib.dll"), p.files[0].content);
  EXPECT_EQ(FileBytes(dir / "readme.txt"), p.files[2].content);
  EXPECT_FALSE(fs::exists(dir / "funcs.gml"));  // script files become code, not files
  EXPECT_FALSE(fs::exists(dir / "not_stored.dat"));
}

TEST(ExtensionPackage, ShortContentBlockFailsWithTheMessage) {
  CExtensionPackage p = test::MakeFullGameData().extension_packages[0];
  CStream s = PackageSectionBytes(p, 2);  // three files stored, two blocks present
  ReadOutcome r = ReadPackages(s, "");
  // Failure shows up both as false and as exactly one message.
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.messages, std::vector<std::string>{"Error in loading extension packages."});
}

TEST(SafeNames, OnlyNamesThatStayInsideTheirFolder) {
  struct Case {
    const char* name;
    bool as_file;
    bool as_folder;
  };
  // Separators and the empty name are allowed only for folders; "..", rooted paths, drive prefixes
  // and any ".." component are refused for both.
  const Case cases[] = {
      {"lib.dll", true, true},     {"My Ext", true, true},        {"a/b", false, true},
      {"a\\b\\c", false, true},    {"", false, true},             {"...", true, true},
      {"..", false, false},        {".", false, true},            {"../x", false, false},
      {"a\\..\\..\\x", false, false}, {"/etc/passwd", false, false}, {"\\x", false, false},
      {"C:\\x", false, false},     {"c:x", false, false},         {"a/..", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSafeRelativeName(c.name, false), c.as_file) << c.name;
    EXPECT_EQ(IsSafeRelativeName(c.name, true), c.as_folder) << c.name;
  }
  // An embedded NUL byte makes even a plain-looking name unusable as a file name.
  EXPECT_FALSE(IsSafeRelativeName(std::string_view("a\0b", 3), false));
}

TEST(SafeNames, SoundFileTypesBecomeExtensionsOnlyWhenPlain) {
  // A type becomes an extension only as one leading dot followed by a plain part; no dot, a lone
  // dot, a second dot, separators or a colon all give "".
  const std::pair<const char*, const char*> cases[] = {
      {".wav", ".wav"}, {".mid", ".mid"}, {".mp3", ".mp3"}, {"wav", ""},  {".", ""},
      {"./x", ""},      {".\\..\\x", ""}, {"/../../x", ""}, {".a.b", ""}, {".c:", ""},
  };
  for (const auto& [type, safe] : cases) EXPECT_EQ(SafeFileType(type), safe) << type;
}

}  // namespace
}  // namespace qv
