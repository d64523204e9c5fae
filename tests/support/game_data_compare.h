/*
 * Test helpers that compare two game data sets section by section with gtest checks, reporting
 * each differing slot under a trace naming its section and index.
 */
#pragma once
// Field-by-field comparison of game data, for tests that write and read it back.
#include <gtest/gtest.h>

#include <string>

#include "resources/game_data.h"

namespace qv::test {

template <class T>
void ExpectSameArray(const ResourceArray<T>& expected, const ResourceArray<T>& actual, const char* what) {
  // A count mismatch returns from this helper only, so the caller goes on to compare its other
  // sections.
  ASSERT_EQ(expected.Count(), actual.Count()) << what;
  for (int32_t i = 0; i < expected.Count(); ++i) {
    SCOPED_TRACE(std::string(what) + " slot " + std::to_string(i));
    // The name is compared for every slot, present or not; contents only where the slot exists,
    // through T's operator==.
    ASSERT_EQ(expected.Exists(i), actual.Exists(i));
    EXPECT_EQ(expected.Name(i), actual.Name(i));
    if (expected.Exists(i)) {
      EXPECT_TRUE(*expected.Get(i) == *actual.Get(i));
    }
  }
}

// Every resource section; the settings, id and guid are compared by callers as their case needs.
inline void ExpectSameGame(const GameData& e, const GameData& a) {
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
  // A size mismatch here returns from ExpectSameGame before game information, library init code
  // and room order are compared.
  ASSERT_EQ(e.included_files.size(), a.included_files.size());
  // Included files are compared by the objects their pointers hold, in list order.
  for (size_t i = 0; i < e.included_files.size(); ++i) EXPECT_TRUE(*e.included_files[i] == *a.included_files[i]);
  EXPECT_TRUE(e.game_information == a.game_information);
  EXPECT_EQ(e.library_init_code, a.library_init_code);
  EXPECT_EQ(e.room_order, a.room_order);
}

}  // namespace qv::test
