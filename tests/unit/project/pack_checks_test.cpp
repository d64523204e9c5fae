// The parts of the builder's checks that need no project: suggestions for misspelt
// names, parent cycles, where a byte of code lies in the file it came from, and where
// the output may go.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "project/near_names.h"
#include "project/pack_output.h"
#include "project/parent_cycles.h"
#include "project/text_points.h"

namespace qv {
namespace {

TEST(NearestName, SuggestsSpellingCaseAndSmallTypos) {
  const std::vector<std::string> keys = {"background_colour", "width", "height", "origin_x", "origin_y", "objects",
                                         "rooms", "id"};
  struct Case {
    const char* name;
    const char* want;  // "" for no suggestion
  } cases[] = {
      {"background_color", "background_colour"},  // the other spelling
      {"BackgroundColour", "background_colour"},   // case and separators
      {"background-colour", "background_colour"},
      {"widht", "width"},                          // two letters swapped
      {"heigth", "height"},
      {"object", "objects"},
      {"orign_y", "origin_y"},                     // the nearer of two close keys
      {"idd", "id"},
      {"depth", ""},                               // nothing near
      {"x", ""},                                   // too short to guess from
      {"width", ""},                               // itself: nothing to suggest
      {"", ""},
  };
  for (const Case& c : cases) {
    std::optional<std::string> near = NearestName(c.name, keys);
    EXPECT_EQ(near.value_or(""), c.want) << c.name;
  }
  EXPECT_EQ(DidYouMean("widht", keys), " (did you mean 'width'?)");
  EXPECT_EQ(DidYouMean("depth", keys), "");
  EXPECT_EQ(NearestName("anything", {}), std::nullopt);
}

TEST(ParentCycles, EachCycleOnceFromItsLowestObject) {
  using Cycles = std::vector<std::vector<int32_t>>;
  struct Case {
    std::vector<int32_t> parents;
    Cycles want;
  } cases[] = {
      {{}, {}},
      {{-1, 0, 1}, {}},                       // a chain
      {{0}, {{0}}},                           // its own parent
      {{1, 2, 0}, {{0, 1, 2}}},               // round three
      {{-1, 3, 1, 2}, {{1, 3, 2}}},           // found from 1, listed in chain order
      {{1, 0, 0, 2}, {{0, 1}}},               // 2 and 3 lead into the cycle, not part of it
      {{1, 0, 3, 2, 4}, {{0, 1}, {2, 3}, {4}}},
      {{5, -7, 99}, {}},                      // out of range counts as none
  };
  for (const Case& c : cases) EXPECT_EQ(FindParentCycles(c.parents), c.want);
}

TEST(TextPoints, LinesEndAsTheCompilerCountsThem) {
  struct Case {
    const char* text;
    size_t offset;
    int line, column;
  } cases[] = {
      {"abc", 0, 1, 1},       {"abc", 2, 1, 3},       {"abc", 3, 1, 4},  {"abc", 99, 1, 4},
      {"a\nbc", 3, 2, 2},     {"a\r\nbc", 3, 2, 1},   {"a\r\nbc", 4, 2, 2},
      {"a\rbc", 2, 2, 1},     // a lone CR ends a line too
      {"\xC3\xA9x", 2, 1, 2}, // columns count characters, not bytes
  };
  for (const Case& c : cases) {
    TextPoint p = PointInText(c.text, c.offset);
    EXPECT_EQ(p.line, c.line) << c.text << " @" << c.offset;
    EXPECT_EQ(p.column, c.column) << c.text << " @" << c.offset;
  }
}

// The byte offsets are into the string as TOML decodes it; the points are in the file.
TEST(TextPoints, OffsetsInTomlStringsLandOnTheCharacterWritten) {
  struct Case {
    const char* file;
    TextPoint start;  // the value's opening quote
    size_t offset;
    int line, column;
  } cases[] = {
      {"code = \"x = 1;\"", {1, 8}, 0, 1, 9},
      {"code = \"x = 1;\"", {1, 8}, 4, 1, 13},
      {"code = \"x = 1;\"", {1, 8}, 50, 1, 15},                 // past the end: the closing quote
      {"code = \"a\\\"b\\\\c\"", {1, 8}, 2, 1, 12},              // \" and \\ are one byte each
      {"code = \"a\\\"b\\\\c\"", {1, 8}, 4, 1, 15},
      {"c = \"\\u00e9!\"", {1, 5}, 2, 1, 12},                   // \u00e9 is two bytes of UTF-8
      {"c = \"\\U0001F600!\"", {1, 5}, 4, 1, 16},              // four bytes
      {"c = \"\xC3\xA9!\"", {1, 5}, 2, 1, 7},                   // a raw é is one column
      {"c = 'a\\b'", {1, 5}, 2, 1, 8},                          // no escapes in literal strings
      {"c = \"\"\"\nab\ncd\"\"\"", {1, 5}, 3, 3, 1},            // the first newline is dropped
      {"c = \"\"\"\r\nab\r\ncd\"\"\"", {1, 5}, 3, 3, 1},        // CR LF is one newline
      {"c = '''\nab\ncd'''", {1, 5}, 4, 3, 2},
      {"c = \"\"\"ab \\\n    cd\"\"\"", {1, 5}, 3, 2, 5},         // a line-ending backslash eats the break
      {"c = \"\"\"a\"\"b\"\"\"", {1, 5}, 3, 1, 11},             // quotes inside are text
      {"c = \"\"\"a\"\"\"\"", {1, 5}, 1, 1, 9},                // so is one just before the end
      {"x = 1\n\n  c = \"ab\"", {3, 7}, 1, 3, 9},
      {"c = 5", {1, 5}, 3, 1, 5},                               // not a string: the start
  };
  for (const Case& c : cases) {
    TextPoint p = PointInTomlString(c.file, c.start, c.offset);
    EXPECT_EQ(p.line, c.line) << c.file << " @" << c.offset;
    EXPECT_EQ(p.column, c.column) << c.file << " @" << c.offset;
  }
}

// Inside means below the folder by whole names: a sibling sharing a prefix is outside,
// and so is the project reached back from below.
TEST(OutputPath, RefusedOnlyInsideTheProject) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("qvpack_output_" + std::to_string(::getpid()));
  fs::create_directories(root / "proj" / "rooms");
  std::ofstream(root / "proj" / "game.toml") << "";
  fs::create_directory_symlink(root / "proj" / "rooms", root / "link_in");
  const std::string proj = (root / "proj").string();
  struct Case {
    std::string output;
    const char* problem;  // a part of the message, "" for none
  } cases[] = {
      {(root / "proj.qvg").string(), ""},
      {(root / "projects" / "g.qvg").string(), ""},
      {(root / "proj" / ".." / "g.qvg").string(), ""},
      {(root / "proj" / "g.qvg").string(), "lies inside the project folder"},
      {(root / "proj" / "build" / "new" / "g.qvg").string(), "lies inside the project folder"},
      {(root / "proj" / "game.toml").string(), "is a file of the project"},
      {(root / "link_in" / "g.qvg").string(), "lies inside the project folder"},  // through a link
      {proj, "is the project folder itself"},
      {proj + "/", "is the project folder itself"},
  };
  for (const Case& c : cases) {
    std::string problem = OutputProblem(proj, c.output);
    if (*c.problem == '\0') EXPECT_EQ(problem, "") << c.output;
    else EXPECT_NE(problem.find(c.problem), std::string::npos) << c.output << ": " << problem;
  }
  fs::remove_all(root);
}

TEST(OutputPath, FailedWritesGiveTheSystemsReason) {
  EXPECT_EQ(WriteOutput("/nonexistent-folder/game.qvg", {1, 2, 3}, false),
            "cannot write /nonexistent-folder/game.qvg: No such file or directory");
  EXPECT_EQ(WriteOutput("/", {1}, false), "cannot write /: Is a directory");
}

}  // namespace
}  // namespace qv
