// A game using every section and record kind survives writing and reading unchanged.
#include <gtest/gtest.h>

#include "full_game_data.h"
#include "resources/sections.h"
#include "runner/stream/cstream.h"

namespace qv {
namespace {

template <class T>
void ExpectSameArray(const ResourceArray<T>& expected, const ResourceArray<T>& actual, const char* what) {
  ASSERT_EQ(expected.Count(), actual.Count()) << what;
  for (int32_t i = 0; i < expected.Count(); ++i) {
    SCOPED_TRACE(std::string(what) + " slot " + std::to_string(i));
    ASSERT_EQ(expected.Exists(i), actual.Exists(i));
    EXPECT_EQ(expected.Name(i), actual.Name(i));
    if (expected.Exists(i)) {
      EXPECT_TRUE(*expected.Get(i) == *actual.Get(i));
    }
  }
}

void ExpectSameGame(const GameData& e, const GameData& a) {
  EXPECT_TRUE(e.extension_packages == a.extension_packages);
  ExpectSameArray(e.triggers, a.triggers, "triggers");
  EXPECT_EQ(e.constant_names, a.constant_names);
  EXPECT_EQ(e.constant_values, a.constant_values);
  ExpectSameArray(e.sounds, a.sounds, "sounds");
  ExpectSameArray(e.sprites, a.sprites, "sprites");
  ExpectSameArray(e.backgrounds, a.backgrounds, "backgrounds");
  ExpectSameArray(e.paths, a.paths, "paths");
  ExpectSameArray(e.scripts, a.scripts, "scripts");
  ExpectSameArray(e.fonts, a.fonts, "fonts");
  ExpectSameArray(e.timelines, a.timelines, "timelines");
  ExpectSameArray(e.objects, a.objects, "objects");
  ExpectSameArray(e.rooms, a.rooms, "rooms");
  EXPECT_EQ(e.last_instance_id, a.last_instance_id);
  EXPECT_EQ(e.last_tile_id, a.last_tile_id);
  ASSERT_EQ(e.included_files.size(), a.included_files.size());
  for (size_t i = 0; i < e.included_files.size(); ++i) EXPECT_TRUE(*e.included_files[i] == *a.included_files[i]);
  EXPECT_TRUE(e.game_information == a.game_information);
  EXPECT_EQ(e.library_init_code, a.library_init_code);
  EXPECT_EQ(e.room_order, a.room_order);
}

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
