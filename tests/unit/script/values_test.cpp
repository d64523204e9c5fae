/*
 * Checks script values and the containers that hold them: rounding to integers, copies and joins,
 * printed text, and CVariableList with its arrays and stream form. An array cell is addressed by
 * row * kArrayRowLength + column, and index 0 reads the variable's plain value. The list saves a
 * version, a variable count, then for each variable its id, its plain value and its rows.
 * GlobalVariables is tested on top of this, pairing declaration flags with a list of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "base/cstream.h"
#include "script/global_variables.h"
#include "script/rvalue.h"
#include "script/variable_list.h"

using namespace qv;

TEST(RValue, RoundsHalvesToEvenAndRefusesWhatDoesNotFit) {
  struct Case {
    double in;
    int64_t out;
  };
  // 9007199254740993.0 is 2^53 + 1, which a double cannot hold, so the literal is already
  // 9007199254740992 before any rounding.
  for (Case c : {Case{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {-0.5, 0}, {1.4999, 1}, {9007199254740993.0, 9007199254740992}}) {
    int64_t got = -99;
    EXPECT_TRUE(TryRoundToInt64(c.in, got)) << c.in;
    EXPECT_EQ(got, c.out) << c.in;
  }
  int64_t unused;
  // Each of these is not a number or lies outside int64. 9223372036854775808.0 is 2^63, one past
  // the largest int64, while -2^63 below is still accepted.
  for (double bad : {std::nan(""), double(INFINITY), -double(INFINITY), 9223372036854775808.0, -1e19}) {
    EXPECT_FALSE(TryRoundToInt64(bad, unused)) << bad;
    EXPECT_THROW(RoundToInt64(bad), ScriptFault);
  }
  EXPECT_TRUE(TryRoundToInt64(-9223372036854775808.0, unused));
  EXPECT_EQ(RoundToInt32(4294967296.0 + 5), 5);  // low 32 bits
}

TEST(RValue, CopiesBehaveAsValues) {
  RValue a = RValue::String("abc");
  RValue b = a;
  a.SetReal(2);
  EXPECT_TRUE(b.IsString());
  EXPECT_EQ(b.Str(), "abc");
  EXPECT_TRUE(a.IsReal());
  EXPECT_EQ(a.Real(), 2);
  RValue fresh;
  EXPECT_TRUE(fresh.IsReal());
  EXPECT_EQ(fresh.Real(), 0);
  EXPECT_EQ(fresh.Str(), "");
  // The string keeps its embedded NUL, so its length comes from the view rather than from a
  // terminator.
  RValue nul = RValue::String(std::string_view("a\0b", 3));
  EXPECT_EQ(nul.Str().size(), 3u);
  std::vector<RValue> self{RValue::String("kept")};
  self[0] = self.back();
  EXPECT_EQ(self[0].Str(), "kept");
}

TEST(RValue, ConcatJoinsIntoAValueOfItsOwn) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""}, {"ab", ""}, {"", "cd"}, {"ab", "cd"}, {std::string_view("a\0", 2), std::string_view("\0b", 2)}};
  for (const auto& [first, second] : cases) {
    RValue joined = RValue::Concat(first, second);
    EXPECT_TRUE(joined.IsString());
    EXPECT_EQ(joined.Str(), std::string(first) + std::string(second));
  }
  // Joining a value with itself, then dropping it, leaves the result intact.
  RValue a = RValue::String("xy");
  // Both views point into a's own string. The result still reads "xyxy" after a is reset, which
  // shows Concat stores its own bytes.
  RValue twice = RValue::Concat(a.Str(), a.Str());
  a.SetReal(0);
  EXPECT_EQ(twice.Str(), "xyxy");
}

TEST(RValue, TextOfValues) {
  EXPECT_EQ(ValueToText(RValue(3)), "3");
  // Whole numbers print without decimals and others with two, so 2.5 gives 2.50 and 0.1 + 0.2
  // gives 0.30. -0.0 prints as 0, and 1e300 prints ERROR.
  EXPECT_EQ(ValueToText(RValue(-0.0)), "0");
  EXPECT_EQ(ValueToText(RValue(2.5)), "2.50");
  EXPECT_EQ(ValueToText(RValue(0.1 + 0.2)), "0.30");
  EXPECT_EQ(ValueToText(RValue(1e300)), "ERROR");
  EXPECT_EQ(ValueToText(RValue::String("x")), "x");
}

TEST(VariableList, ArraysShareElementZeroAndGrowRowsExactly) {
  CVariableList list;
  const int32_t id = 100500;
  list.Set(id, 0, RValue(5));
  ASSERT_NE(list.Find(id, 0), nullptr);
  EXPECT_EQ(list.Find(id, 0)->Real(), 5);  // a and a[0] and a[0,0]
  list.Set(id, 3, RValue(1));              // a[3] is a[0,3]
  EXPECT_EQ(list.Find(id, 3)->Real(), 1);
  // Writing column 3 of row 0 made the row four cells long, so column 2 reads 0 and column 4 is
  // still absent.
  EXPECT_EQ(list.Find(id, 2)->Real(), 0);  // the row was filled
  EXPECT_EQ(list.Find(id, 4), nullptr);
  // Column 5 of row 2 creates row 1 with no cells and row 2 with six cells, columns 0 to 5.
  list.Set(id, 2 * kArrayRowLength + 5, RValue(9));
  EXPECT_EQ(list.Find(id, 1 * kArrayRowLength + 0), nullptr);  // row 1 exists but is empty
  EXPECT_EQ(list.Find(id, 2 * kArrayRowLength + 4)->Real(), 0);
  EXPECT_EQ(list.Find(id + 1, 0), nullptr);
  EXPECT_EQ(list.Count(), 1u);
}

// Rows of one array written in turns, so that they outgrow their room and move, against
// a plain model of rows: every cell, every row's own length, and the saved bytes.
TEST(VariableList, RowsWrittenInTurnsKeepTheirCellsLengthsAndStreamForm) {
  const int32_t id = 100700;
  CVariableList list;
  std::vector<std::vector<RValue>> model;
  auto write = [&](int32_t row, int32_t column, const RValue& value) {
    list.Set(id, row * kArrayRowLength + column, value);
    if (size_t(row) >= model.size()) model.resize(size_t(row) + 1);
    if (size_t(column) >= model[size_t(row)].size()) model[size_t(row)].resize(size_t(column) + 1);
    // Row 0, column 0 is the plain value, so the model leaves that cell at the default RValue, and
    // the saved row 0 carries that default in its first cell.
    if (row != 0 || column != 0) model[size_t(row)][size_t(column)] = value;
  };
  // A fixed-seed sequence keeps the 4000 writes reproducible. Rows run from 0 to 39, and row r's
  // columns stay below 10 + 20 * (r % 7), so row 6 reaches column 129 while row 7 stays under 10.
  uint32_t seed = 7;
  for (int i = 0; i < 4000; ++i) {
    seed = seed * 1103515245u + 12345u;
    const auto row = int32_t((seed >> 8) % 40);
    const auto column = int32_t((seed >> 16) % (10 + 20 * (row % 7)));
    write(row, column, i % 3 == 0 ? RValue::String("s" + std::to_string(i)) : RValue(double(i)));
  }
  write(31999, 5, RValue(1));  // far rows leave the ones between empty
  // Each row is read two cells past its length, and the check goes two rows past the last one,
  // where Find must give nullptr. Index 0 is skipped because it returns the plain value.
  for (size_t r = 0; r < model.size() + 2; ++r) {
    const size_t length = r < model.size() ? model[r].size() : 0;
    for (size_t c = 0; c < length + 2; ++c) {
      const int32_t index = int32_t(r) * kArrayRowLength + int32_t(c);
      const RValue* found = list.Find(id, index);
      if (index == 0) continue;
      if (c >= length) {
        EXPECT_EQ(found, nullptr) << r << "," << c;
        continue;
      }
      ASSERT_NE(found, nullptr) << r << "," << c;
      EXPECT_EQ(found->Kind(), model[r][c].Kind()) << r << "," << c;
      EXPECT_EQ(found->Real(), model[r][c].Real()) << r << "," << c;
      EXPECT_EQ(found->Str(), model[r][c].Str()) << r << "," << c;
    }
  }

  // The expected bytes follow the layout: version, one variable, its id and plain value, the row
  // count, then each row's length and cells. An exact match proves that the rows kept their order
  // and lengths.
  CStream expected;
  expected.WriteInteger(CVariableList::kStreamVersion);
  expected.WriteInteger(1);
  expected.WriteInteger(id);
  WriteValue(expected, *list.Find(id, 0));
  expected.WriteInteger(int32_t(model.size()));
  for (const std::vector<RValue>& row : model) {
    expected.WriteInteger(int32_t(row.size()));
    for (const RValue& e : row) WriteValue(expected, e);
  }
  CStream saved;
  list.SaveToStream(saved);
  ASSERT_EQ(saved.Size(), expected.Size());
  EXPECT_TRUE(std::equal(saved.Data(), saved.Data() + saved.Size(), expected.Data()));

  // A cell that only a stream can fill (row 0, column 0, behind the plain value) is kept.
  CStream odd;
  odd.WriteInteger(CVariableList::kStreamVersion);
  odd.WriteInteger(1);
  odd.WriteInteger(id);
  WriteValue(odd, RValue(1));
  // Two rows follow: row 0 with two cells, the first of them the hidden one, then row 1 with none.
  odd.WriteInteger(2);
  odd.WriteInteger(2);
  WriteValue(odd, RValue::String("hidden"));
  WriteValue(odd, RValue(3));
  odd.WriteInteger(0);
  odd.SetPosition(0);
  CVariableList loaded;
  loaded.LoadFromStream(odd);
  EXPECT_EQ(loaded.Find(id, 0)->Real(), 1);
  EXPECT_EQ(loaded.Find(id, 1)->Real(), 3);
  EXPECT_EQ(loaded.Find(id, kArrayRowLength), nullptr);
  CVariableList copy;
  copy.Assign(loaded);
  CStream again;
  copy.SaveToStream(again);
  ASSERT_EQ(again.Size(), odd.Size());
  // The re-saved bytes match the loaded ones exactly, so Assign copied the hidden cell too.
  EXPECT_TRUE(std::equal(again.Data(), again.Data() + again.Size(), odd.Data()));
  copy.Set(id, kArrayRowLength + 1, RValue(4));  // row 1 grows after loading
  // Growing the empty loaded row fills column 0 with a default 0 before column 1 takes 4.
  EXPECT_EQ(copy.Find(id, kArrayRowLength)->Real(), 0);
  EXPECT_EQ(copy.Find(id, kArrayRowLength + 1)->Real(), 4);
  EXPECT_EQ(copy.Find(id, 1)->Real(), 3);
}

TEST(VariableList, HintFindsTheSameVariableAsASearch) {
  CVariableList list;
  for (int32_t id = 100000; id < 100010; ++id) list.Set(id, 0, RValue(id));
  int32_t hint = 3;  // wrong place for the id asked
  EXPECT_EQ(list.Find(100007, 0, hint)->Real(), 100007);
  // The ids were added in order, and Find moves the hint to 7, the place where 100007 is found.
  EXPECT_EQ(hint, 7);
  hint = 1000;  // out of range
  EXPECT_EQ(list.Find(100002, 0, hint)->Real(), 100002);
  list.Clear();
  EXPECT_EQ(list.Find(100002, 0, hint), nullptr);
}

TEST(VariableList, StreamRoundTripAndVersionCheck) {
  CVariableList list;
  list.Set(100001, 0, RValue::String("text"));
  list.Set(100001, 2 * kArrayRowLength + 1, RValue(2.5));
  list.Set(7, 0, RValue(-1));
  CStream s;
  list.SaveToStream(s);
  s.SetPosition(0);
  CVariableList copy;
  copy.LoadFromStream(s);
  EXPECT_EQ(s.Remaining(), 0u);
  ASSERT_EQ(copy.Count(), 2u);
  EXPECT_EQ(copy.Find(100001, 0)->Str(), "text");
  EXPECT_EQ(copy.Find(100001, 2 * kArrayRowLength + 1)->Real(), 2.5);
  EXPECT_EQ(copy.Find(7, 0)->Real(), -1);

  CStream other;
  // 441 is not the accepted version, so loading empties the list and stops after that one integer,
  // which leaves the position at 4 and the count unread.
  other.WriteInteger(441);
  other.WriteInteger(5);
  other.SetPosition(0);
  copy.LoadFromStream(other);
  EXPECT_EQ(copy.Count(), 0u);
  EXPECT_EQ(other.Position(), 4u);  // the rest stays unread
}

TEST(VariableList, DamagedStreamsThrowInsteadOfAllocating) {
  CStream huge;
  huge.WriteInteger(440);
  // A count of 0x7fffffff variables with no data behind it must raise StreamError.
  huge.WriteInteger(0x7fffffff);
  huge.SetPosition(0);
  CVariableList list;
  EXPECT_THROW(list.LoadFromStream(huge), StreamError);

  CStream bad_kind;
  bad_kind.WriteInteger(440);
  bad_kind.WriteInteger(1);
  bad_kind.WriteInteger(100000);
  // This value's kind is rejected, so loading fails even though real and string fields follow.
  bad_kind.WriteInteger(7);  // kind
  bad_kind.WriteReal(0);
  bad_kind.WriteString("");
  bad_kind.WriteInteger(0);
  bad_kind.SetPosition(0);
  EXPECT_THROW(list.LoadFromStream(bad_kind), StreamError);

  CStream truncated;
  CVariableList full;
  full.Set(100000, 5, RValue(1));
  full.SaveToStream(truncated);
  // Cutting the last 3 bytes leaves the final value short, so reading runs past the end.
  truncated.SetSize(truncated.Size() - 3);
  truncated.SetPosition(0);
  EXPECT_THROW(list.LoadFromStream(truncated), StreamError);

  // More rows than any subscript reaches, each empty: small bytes, yet no real array.
  CStream many_rows;
  many_rows.WriteInteger(440);
  many_rows.WriteInteger(1);
  many_rows.WriteInteger(100000);
  WriteValue(many_rows, RValue(0.0));
  many_rows.WriteInteger(32001);
  for (int i = 0; i < 32001; ++i) many_rows.WriteInteger(0);
  many_rows.SetPosition(0);
  EXPECT_THROW(list.LoadFromStream(many_rows), StreamError);
}

TEST(GlobalVariables, DeclarationFlagsGrowAndRoundTrip) {
  GlobalVariables globals;
  EXPECT_FALSE(globals.IsDeclared(100003));
  globals.Declare(100003);
  globals.Declare(5);  // built-in ids are ignored
  globals.Declare(100000 + 25000);  // beyond the first 10000 flags
  EXPECT_TRUE(globals.IsDeclared(100003));
  EXPECT_TRUE(globals.IsDeclared(125000));
  EXPECT_FALSE(globals.IsDeclared(5));
  // Index 25000 past 100000 needs 25001 flags, yet the count reports 26000, so growth here goes
  // past the exact need.
  EXPECT_EQ(globals.FlagCount(), 26000u);
  // Declaring also creates the variable in the list, which is why the loaded copy counts 2
  // variables.
  EXPECT_NE(globals.List().Find(125000, 0), nullptr);

  CStream s;
  globals.Save(s);
  s.SetPosition(0);
  GlobalVariables loaded;
  loaded.Load(s);
  EXPECT_TRUE(loaded.IsDeclared(125000));
  EXPECT_FALSE(loaded.IsDeclared(100004));
  EXPECT_EQ(loaded.List().Count(), 2u);

  loaded.Init();
  EXPECT_FALSE(loaded.IsDeclared(100003));
  EXPECT_EQ(loaded.List().Count(), 0u);
}

// Whether anything is declared follows every way the flags change.
TEST(GlobalVariables, AnyDeclaredFollowsDeclareInitAndLoad) {
  GlobalVariables none;
  EXPECT_FALSE(none.AnyDeclared());
  none.Declare(5);  // a built-in id declares nothing
  EXPECT_FALSE(none.AnyDeclared());
  CStream saved_none;
  none.Save(saved_none);

  GlobalVariables globals;
  globals.Declare(100007);
  EXPECT_TRUE(globals.AnyDeclared());
  CStream saved_some;
  globals.Save(saved_some);
  saved_none.SetPosition(0);
  // Loading a save with nothing declared replaces the earlier flags rather than merging with them.
  globals.Load(saved_none);
  EXPECT_FALSE(globals.AnyDeclared());
  EXPECT_FALSE(globals.IsDeclared(100007));
  saved_some.SetPosition(0);
  globals.Load(saved_some);
  EXPECT_TRUE(globals.AnyDeclared());
  EXPECT_TRUE(globals.IsDeclared(100007));
  globals.Init();
  EXPECT_FALSE(globals.AnyDeclared());
}
