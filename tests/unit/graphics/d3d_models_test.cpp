// The model text file: its exact bytes, and reading what is valid of a bad file.
#include <gtest/gtest.h>

#include <string>

#include "graphics/d3d_models.h"

namespace qv {
namespace {

ModelCommand Command(int32_t kind, std::initializer_list<double> values) {
  ModelCommand c;
  c.kind = kind;
  size_t i = 0;
  for (double v : values) c.values[i++] = v;
  return c;
}

TEST(ModelText, WritesFourDecimalsAndCrLfLines) {
  Model3D m;
  m.commands = {Command(2, {10, 20, 0}), Command(3, {-1.23456, 0.00004, -0.00004, 255, 0.5})};
  EXPECT_EQ(EncodeModelText(m),
            "100\r\n2\r\n"
            "2 10.0000 20.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000\r\n"
            "3 -1.2346 0.0000 0.0000 255.0000 0.5000 0.0000 0.0000 0.0000 0.0000 0.0000\r\n");
}

TEST(ModelText, ReadingWhatWasWrittenGivesTheCommandsRoundedToFourDecimals) {
  Model3D m;
  m.commands = {Command(0, {4}), Command(9, {1, 2, 3, 0, 0, -1, 0.125, 0.33333, 65280, 1}), Command(1, {}),
                Command(11, {-8, 12, -8, 8, 20, 8, 1, 1, 1, 10})};
  Model3D read;
  ASSERT_TRUE(DecodeModelText(EncodeModelText(m), read));
  m.commands[1].values[7] = 0.3333;
  EXPECT_EQ(read.commands, m.commands);
}

TEST(ModelText, ReadsWhatIsValidOfABadFile) {
  struct Case {
    const char* name;
    const char* text;
    bool ok;
    size_t commands;
  };
  const Case cases[] = {
      {"another version", "101\n1\n2 1 2 3 0 0 0 0 0 0 0\n", false, 0},
      {"no version", "", false, 0},
      {"numbers across lines, words after the eleventh",
       "100\n2\n2 1 2\n3 0 0 0 0 0 0 0 words\n1 0 0 0 0 0 0 0 0 0 0\n", true, 2},
      {"kinds outside 0 to 15 dropped", "100 extra\n3\n16 0 0 0 0 0 0 0 0 0 0\n-1 0 0 0 0 0 0 0 0 0 0\n"
       "15 0 0 0 1 1 1 1 1 0 0\n", true, 1},
      {"garbage stops the reading", "100\n3\n1 0 0 0 0 0 0 0 0 0 0\ngarbage\n1 0 0 0 0 0 0 0 0 0 0\n", false, 1},
      {"a count larger than the file", "100\n1e300\n1 0 0 0 0 0 0 0 0 0 0\n", false, 1},
      {"a negative count", "100\n-5\n1 0 0 0 0 0 0 0 0 0 0\n", true, 0},
      {"a number cut short", "100\n1\n2 1 2 3 0 0 0 0 0 0", false, 0},
      {"not a number", "100\n1\n2 1 nan 3 0 0 0 0 0 0 0\n", false, 0},
  };
  for (const Case& c : cases) {
    Model3D m;
    EXPECT_EQ(DecodeModelText(c.text, m), c.ok) << c.name;
    EXPECT_EQ(m.commands.size(), c.commands) << c.name;
  }
}

TEST(ModelText, NewModelsTakeTheFirstEmptySlot) {
  D3dState d;
  EXPECT_EQ(CreateModel(d), 0);
  EXPECT_EQ(CreateModel(d), 1);
  EXPECT_EQ(CreateModel(d), 2);
  DestroyModel(d, 1);
  EXPECT_EQ(FindModel(d, 1), nullptr);
  EXPECT_EQ(FindModel(d, -1), nullptr);
  EXPECT_EQ(FindModel(d, 7), nullptr);
  EXPECT_EQ(CreateModel(d), 1);
}

}  // namespace
}  // namespace qv
