// A game using every section and record kind survives writing and reading unchanged.
#include <gtest/gtest.h>

#include "base/cstream.h"
#include "full_game_data.h"
#include "game_data_compare.h"
#include "resources/sections.h"

namespace qv {
namespace {

using test::ExpectSameGame;

CStream WriteSections(const GameData& data) {
  CStream s;
  for (const ResourceSection& section : ResourceSections()) section.write(s, data);
  s.SetPosition(0);
  return s;
}

struct ReadResult {
  GameData data;
  std::vector<std::string> messages;
};

ReadResult ReadSections(CStream& s) {
  ReadResult r;
  ResourceReadContext context;
  context.show_message = [&r](const std::string& m) { r.messages.push_back(m); };
  context.find_builtin_function = test::FakeBuiltinFunction;
  size_t index = 0;
  for (const ResourceSection& section : ResourceSections()) {
    EXPECT_TRUE(section.read(s, r.data, context)) << "section " << index;
    ++index;
  }
  return r;
}

TEST(ResourceRoundTrip, EverySectionReadsBackWhatWasWritten) {
  const GameData original = test::MakeFullGameData();
  CStream stream = WriteSections(original);
  ReadResult read = ReadSections(stream);
  EXPECT_EQ(stream.Remaining(), 0u);
  ExpectSameGame(original, read.data);
  // The one unresolvable action function is reported and loading went on.
  EXPECT_EQ(read.messages, std::vector<std::string>{"Failed to locate action function no_such_function"});

  // Writing what was read gives the same bytes: nothing is lost or reordered.
  CStream again = WriteSections(read.data);
  EXPECT_EQ(again.Bytes(), stream.Bytes());
}

TEST(ResourceRoundTrip, SettingsKeepEveryFieldAndPicture) {
  const GameSettings original = test::MakeFullGameData().settings;
  CStream s;
  WriteGameSettings(s, original);
  s.SetPosition(0);
  GameSettings read;
  read.priority = 77;  // reading starts from the defaults
  ASSERT_TRUE(ReadGameSettings(s, read));
  EXPECT_TRUE(read == original);
  EXPECT_FALSE(read.front_bar_picture.has_value());
  EXPECT_EQ(s.Remaining(), 0u);
}

TEST(ResourceRoundTrip, SettingsWithoutProgressBarStoreNoBarPictures) {
  GameSettings with_bar = test::MakeFullGameData().settings;
  GameSettings without_bar = with_bar;
  without_bar.progress_bar = false;
  CStream a, b;
  WriteGameSettings(a, with_bar);
  WriteGameSettings(b, without_bar);
  b.SetPosition(0);
  GameSettings read;
  ASSERT_TRUE(ReadGameSettings(b, read));
  EXPECT_FALSE(read.back_bar_picture.has_value());
  ASSERT_TRUE(read.loading_picture.has_value());  // follows field 24 directly
  EXPECT_EQ(*read.loading_picture, *with_bar.loading_picture);
  EXPECT_EQ(read.translucency, 200);
}

}  // namespace
}  // namespace qv
