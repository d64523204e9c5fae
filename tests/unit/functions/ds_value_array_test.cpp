#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "functions/ds_value_array.h"

using namespace qv;

namespace {

std::string Text(const ValueArray& a) {
  std::string out;
  for (const RValue& v : a) out += ValueToText(v) + " ";
  return out;
}

}  // namespace

// Against a std::vector doing the same: growth by reallocation, shifting by moving bytes,
// and copies that share nothing a change can reach.
TEST(ValueArray, BehavesAsAVectorOfValues) {
  ValueArray a;
  std::vector<RValue> expected;
  for (int i = 0; i < 300; ++i) {
    RValue v = i % 3 ? RValue(i) : RValue::String("s" + std::to_string(i));
    switch (i % 5) {
      case 0:
      case 1: a.push_back(v); expected.push_back(v); break;
      case 2: a.insert(0, v); expected.insert(expected.begin(), v); break;
      case 3: a.insert(a.size() / 2, v); expected.insert(expected.begin() + static_cast<ptrdiff_t>(expected.size() / 2), v); break;
      default: a.erase(a.size() / 3); expected.erase(expected.begin() + static_cast<ptrdiff_t>(expected.size() / 3)); break;
    }
  }
  ValueArray copy = a;
  a.push_back(a[0]);  // a value of the array itself, while it grows
  a.pop_back();
  ASSERT_EQ(Text(a), Text(ValueArray(expected)));
  a.resize(a.size() + 2);
  EXPECT_EQ(ValueToText(a.back()), "0");
  a.release();
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(Text(copy), Text(ValueArray(expected)));
}
