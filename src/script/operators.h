#pragma once
// The unary and binary operators with their type rules. Shared by the interpreter and
// the compiler's constant folding. Each returns nullptr on success or the message of
// the error; a non-finite result from finite operands throws ScriptFault.
#include <cstdint>
#include <string_view>

#include "script/comparisons.h"
#include "script/rvalue.h"
#include "script/token_kinds.h"

namespace qv {

const char* ApplyUnary(int32_t op, RValue& value);
// `left` is replaced by the result.
const char* ApplyBinary(int32_t op, RValue& left, const RValue& right);

// + on two strings: ApplyBinary would join them with RValue::Concat, which callers
// that keep both operands may call directly instead of copying the left one first.
inline bool JoinsStrings(int32_t op, const RValue& left, const RValue& right) {
  return op == tok::kPlus && left.IsString() && right.IsString();
}

// <, <=, ==, =, !=, >= or >.
inline bool IsComparisonOperator(int32_t op) { return IsComparison(op); }
// Two strings compared by a comparison operator, as ApplyBinary compares them: 1 or 0.
double CompareStrings(int32_t op, std::string_view left, std::string_view right);

// Both operands real; the common arithmetic path without a kind check.
const char* ApplyRealBinary(int32_t op, double l, double r, double& out);

}  // namespace qv
