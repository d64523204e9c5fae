/*
 * Tests an in-memory ini document built from text. Section and key names match without regard to
 * case or surrounding blanks, and values are read without blanks or quotes. Write, DeleteKey and
 * DeleteSection edit the text in place, so every line they do not touch keeps its exact bytes and
 * line ending.
 */
#include <gtest/gtest.h>

#include "functions/ini_document.h"

using namespace qv;

namespace {

// The sample mixes CRLF and LF endings, a comment line, a duplicated key and quoted values, so the
// tests can check that edits keep each line's own ending.
const char* const kText =
    "; settings\r\n"
    "[Player]\r\n"
    "Name = \"Ann Lee\" \r\n"
    "score=10\r\n"
    "score=99\r\n"
    "\r\n"
    "[Sound]\n"
    "volume='0.5'\n";

}  // namespace

TEST(IniDocument, ReadsNamesIgnoringCaseAndValuesWithoutBlanksOrQuotes) {
  IniDocument ini(kText);
  EXPECT_EQ(ini.Read("player", "NAME"), "Ann Lee");
  EXPECT_EQ(ini.Read(" Player ", "score"), "10");  // the first of two
  EXPECT_EQ(ini.Read("sound", "Volume"), "0.5");
  EXPECT_EQ(ini.Read("Sound", "name"), std::nullopt);
  EXPECT_EQ(ini.Read("Missing", "score"), std::nullopt);
  EXPECT_TRUE(ini.SectionExists("SOUND"));
  EXPECT_FALSE(ini.SectionExists("settings"));
  EXPECT_TRUE(ini.KeyExists("player", "Score"));
  EXPECT_EQ(ini.Text(), kText);  // untouched text comes back byte for byte
}

TEST(IniDocument, WritesInPlaceAfterTheSectionOrInANewSection) {
  IniDocument ini(kText);
  // The first score line is replaced and takes the spelling given here. New keys go after the
  // section's last key but before the blank line, and they end in CRLF even in an LF section.
  ini.Write("PLAYER", "Score", "11");
  ini.Write("Player", "lives", "3");
  ini.Write("Sound", "music", "1");
  ini.Write("New", "k", "v");
  EXPECT_EQ(ini.Text(),
            "; settings\r\n"
            "[Player]\r\n"
            "Name = \"Ann Lee\" \r\n"
            "Score=11\r\n"
            "score=99\r\n"
            "lives=3\r\n"
            "\r\n"
            "[Sound]\n"
            "volume='0.5'\n"
            "music=1\r\n"
            "[New]\r\n"
            "k=v\r\n");
}

TEST(IniDocument, AddsALineBreakToALastLineWithoutOne) {
  IniDocument ini("[a]\r\nx=1");
  ini.Write("a", "y", "2");
  EXPECT_EQ(ini.Text(), "[a]\r\nx=1\r\ny=2\r\n");
  // An empty document gets both the section header and the key.
  IniDocument empty("");
  empty.Write("s", "k", "v");
  EXPECT_EQ(empty.Text(), "[s]\r\nk=v\r\n");
}

TEST(IniDocument, DeletesKeysAndWholeSections) {
  IniDocument ini(kText);
  // Only the first score line goes, so the second one becomes the one that is read.
  ini.DeleteKey("player", "score");
  EXPECT_EQ(ini.Read("Player", "score"), "99");
  // A section is removed from its header up to the next header, blank line included. Deleting a
  // missing key or section changes nothing.
  ini.DeleteSection("player");
  ini.DeleteKey("Sound", "missing");
  ini.DeleteSection("missing");
  EXPECT_EQ(ini.Text(), "; settings\r\n[Sound]\nvolume='0.5'\n");
}
