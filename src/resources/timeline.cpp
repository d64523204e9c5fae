/*
 * Reads and writes a time line as a version, a moment count, then each moment's time followed by
 * its event, so Write produces exactly the layout Read expects.
 */
#include "resources/timeline.h"

#include "base/cstream.h"
#include "resources/read_checks.h"

namespace qv {

bool CTimeLine::Read(CStream& s, const ActionReadHooks& hooks) {
  // Cleared first so that a wrong version leaves an empty time line rather than the moments of an
  // earlier read.
  moments.clear();
  if (s.ReadInteger() != kVersion) return false;
  moments.resize(size_t(ReadCount(s, 3 * 4)));  // time, event version, action count
  for (TimeLineMoment& moment : moments) {
    moment.time = s.ReadInteger();
    if (!moment.event.Read(s, hooks)) return false;
  }
  return true;
}

void CTimeLine::Write(CStream& s) const {
  s.WriteInteger(kVersion);
  s.WriteInteger(int32_t(moments.size()));
  for (const TimeLineMoment& moment : moments) {
    s.WriteInteger(moment.time);
    moment.event.Write(s);
  }
}

}  // namespace qv
