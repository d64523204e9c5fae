/*
 * Reads and writes collision masks and checks that the bounding box lies inside the bits. Read
 * refuses impossible sizes and short records before allocating, then returns BoxInside as its
 * result.
 */
#include "resources/mask.h"

#include "base/cstream.h"
#include "resources/read_checks.h"

namespace qv {

bool TMask::BoxInside() const {
  if (width == 0 || height == 0) return true;  // no bits to reach
  return left >= 0 && right >= 0 && left < width && right < width &&  //
         top >= 0 && bottom >= 0 && top < height && bottom < height;
}

bool TMask::Read(CStream& s) {
  *this = TMask();
  if (s.ReadInteger() != kVersion) return false;
  const int32_t w = s.ReadInteger();
  const int32_t h = s.ReadInteger();
  if (!ValidImageSize(w, h)) throw StreamError("mask size out of range");
  width = w;
  height = h;
  // Edges are stored in the order left, right, bottom, top, not in field order; Write keeps that
  // order.
  left = s.ReadInteger();
  right = s.ReadInteger();
  bottom = s.ReadInteger();
  top = s.ReadInteger();
  const size_t count = size_t(w) * size_t(h);
  // Counts four bytes for each stored bit.
  RequireRemaining(s, uint64_t(count) * 4);
  bits.resize(count);
  for (size_t i = 0; i < count; ++i) bits[i] = s.ReadBoolean() ? 1 : 0;
  return BoxInside();
}

void TMask::Write(CStream& s) const {
  s.WriteInteger(kVersion);
  s.WriteInteger(width);
  s.WriteInteger(height);
  s.WriteInteger(left);
  s.WriteInteger(right);
  s.WriteInteger(bottom);
  s.WriteInteger(top);
  // Negative sides count as zero and missing bits are written as clear, so the record holds as
  // many bits as its stored sides give.
  const size_t count = size_t(width > 0 ? width : 0) * size_t(height > 0 ? height : 0);
  for (size_t i = 0; i < count; ++i) s.WriteBoolean(i < bits.size() && bits[i] != 0);
}

}  // namespace qv
