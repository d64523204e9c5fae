/*
 * Implements RValue's out-of-line parts: a string box is one heap block, the Box header followed
 * directly by the text, created with a count of one and freed once Release drops it to zero. It
 * also holds the slow rounding path and a value's display text.
 */
#include "script/rvalue.h"

#include <cmath>
#include <cstring>
#include <new>

#include "script/number_text.h"

namespace qv {

RValue RValue::Uninitialised(size_t size, char*& chars) {
  if (size > kMaxScriptStringLength) throw ScriptFault("string too long");
  RValue v;
  // chars starts right after the header, which is where Chars() reads.
  void* raw = ::operator new(sizeof(Box) + size);
  v.box_ = new (raw) Box{1, size};
  chars = static_cast<char*>(raw) + sizeof(Box);
  return v;
}

RValue RValue::String(std::string_view text) {
  char* chars;
  RValue v = Uninitialised(text.size(), chars);
  if (!text.empty()) std::memcpy(chars, text.data(), text.size());
  return v;
}

RValue RValue::Concat(std::string_view first, std::string_view second) {
  if (second.size() > kMaxScriptStringLength || first.size() > kMaxScriptStringLength - second.size()) {
    throw ScriptFault("string too long");
  }
  char* chars;
  RValue v = Uninitialised(first.size() + second.size(), chars);
  if (!first.empty()) std::memcpy(chars, first.data(), first.size());
  if (!second.empty()) std::memcpy(chars + first.size(), second.data(), second.size());
  return v;
}

void RValue::FreeBox(Box* box) {
  // Matches the placement new on raw operator new memory in Uninitialised.
  box->~Box();
  ::operator delete(box);
}

bool TryRoundToInt64Slow(double real, int64_t& out) {
  // nearbyint rounds in the current rounding mode, half to even by default: 2.5 becomes 2 and 3.5
  // becomes 4.
  double r = std::nearbyint(real);
  // 2^63 is exact as a double; anything at or beyond it (and NaN) does not fit.
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return false;
  out = static_cast<int64_t>(r);
  return true;
}

void ThrowNotAnInteger() { throw ScriptFault("real value does not fit a 64-bit integer"); }

std::string ValueToText(const RValue& v) { return v.IsString() ? std::string(v.Str()) : RealToText(v.Real()); }

}  // namespace qv
