/*
 * Checks MaskMatches against a table of mask and name pairs. Letter case is ignored, '*' spans any
 * run of characters and '?' exactly one, and the mask must cover the whole name. An empty mask
 * matches only the empty name.
 */
#include <gtest/gtest.h>

#include "base/file_name_mask.h"

using namespace qv;

TEST(FileNameMask, MatchesWildcardsIgnoringCase) {
  struct Case {
    const char* mask;
    const char* name;
    bool matches;
  } cases[] = {
      {"*", "anything.txt", true},
      {"*.txt", "Level1.TXT", true},
      {"*.TXT", "notes.txt", true},
      {"*.txt", "notes.txt.bak", false},
      {"level?.txt", "LEVEL2.txt", true},
      {"level?.txt", "level10.txt", false},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},
      {"save*.dat", "save.dat", true},
      {"exact.ini", "EXACT.INI", true},
      {"exact.ini", "exact.ini2", false},
      // Windows' own rules for dots.
      {"*.*", "README", true},
      {"notes.*", "notes", true},
      {"notes.*", "notes.md", true},
      {"notes.*", "notesmd", false},
      {"", "", true},
      {"", "x", false},
  };
  // Each failure prints its mask and name so the failing row can be found in the table.
  for (const Case& c : cases) EXPECT_EQ(MaskMatches(c.mask, c.name), c.matches) << c.mask << " " << c.name;
}
