/*
 * Reads and writes a path record: version, kind, closed flag, precision and a counted list of
 * points of three reals each.
 */
#include "resources/path.h"

#include "base/cstream.h"
#include "resources/read_checks.h"

namespace qv {

bool CPath::Read(CStream& s) {
  *this = CPath();
  if (s.ReadInteger() != kVersion) return false;
  kind = s.ReadInteger();
  closed = s.ReadBoolean();
  precision = s.ReadInteger();
  // Each point needs at least 24 bytes, so a count of 10 with fewer than 240 bytes left throws
  // before the vector grows.
  points.resize(size_t(ReadCount(s, 3 * 8)));
  for (PathPoint& p : points) {
    p.x = s.ReadReal();
    p.y = s.ReadReal();
    p.speed = s.ReadReal();
  }
  return true;
}

void CPath::Write(CStream& s) const {
  s.WriteInteger(kVersion);
  s.WriteInteger(kind);
  s.WriteBoolean(closed);
  s.WriteInteger(precision);
  s.WriteInteger(int32_t(points.size()));
  for (const PathPoint& p : points) {
    s.WriteReal(p.x);
    s.WriteReal(p.y);
    s.WriteReal(p.speed);
  }
}

}  // namespace qv
