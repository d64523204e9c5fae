/*
 * Implements the bounds checks and value conversions shared by the record readers.
 */
#include "resources/read_checks.h"

#include <cmath>

#include "base/cstream.h"

namespace qv {

int32_t ReadCount(CStream& s, size_t min_item_bytes) {
  int32_t count = s.ReadInteger();
  if (count < 0) throw StreamError("negative count");
  // The product is formed in 64 bits, so a count near INT32_MAX times 24 does not wrap.
  RequireRemaining(s, uint64_t(count) * uint64_t(min_item_bytes));
  return count;
}

bool ValidImageSize(int32_t width, int32_t height) {
  return width >= 0 && height >= 0 && width <= kMaxImageDimension && height <= kMaxImageDimension;
}

void RequireRemaining(const CStream& s, uint64_t bytes) {
  if (bytes > s.Remaining()) throw StreamError("count or size larger than the data that remains");
}

int32_t StoredInteger(double v) {
  if (std::isnan(v)) return 0;
  double r = std::nearbyint(v);
  // Clamped before the cast, since converting an out-of-range double to int32_t is undefined; 3e9
  // gives INT32_MAX, and 2.5 rounds to 2 under the default rounding mode.
  if (r <= double(INT32_MIN)) return INT32_MIN;
  if (r >= double(INT32_MAX)) return INT32_MAX;
  return int32_t(r);
}

std::string TrimBlanks(std::string_view s) {
  // Bytes are compared as unsigned, so those of 0x80 and above count as text; an all-blank string
  // returns empty.
  size_t begin = 0, end = s.size();
  while (begin < end && uint8_t(s[begin]) <= ' ') ++begin;
  while (end > begin && uint8_t(s[end - 1]) <= ' ') --end;
  return std::string(s.substr(begin, end - begin));
}

}  // namespace qv
