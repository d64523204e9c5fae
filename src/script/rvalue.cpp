#include "script/rvalue.h"

#include <cmath>
#include <cstring>
#include <new>

#include "script/number_text.h"

namespace qv {

RValue RValue::String(std::string_view text) {
  if (text.size() > kMaxScriptStringLength) throw ScriptFault("string too long");
  RValue v;
  void* raw = ::operator new(sizeof(Box) + text.size());
  v.box_ = new (raw) Box{1, text.size()};
  if (!text.empty()) std::memcpy(static_cast<char*>(raw) + sizeof(Box), text.data(), text.size());
  return v;
}

void RValue::FreeBox(Box* box) {
  box->~Box();
  ::operator delete(box);
}

bool TryRoundToInt64Slow(double real, int64_t& out) {
  double r = std::nearbyint(real);
  // 2^63 is exact as a double; anything at or beyond it (and NaN) does not fit.
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return false;
  out = static_cast<int64_t>(r);
  return true;
}

void ThrowNotAnInteger() { throw ScriptFault("real value does not fit a 64-bit integer"); }

std::string ValueToText(const RValue& v) { return v.IsString() ? std::string(v.Str()) : RealToText(v.Real()); }

}  // namespace qv
