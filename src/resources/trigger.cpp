/*
 * Reads and writes a trigger as a version integer followed by its name, condition, moment and
 * constant name, in the same fixed order both ways.
 */
#include "resources/trigger.h"

#include "base/cstream.h"

namespace qv {

bool CTrigger::Read(CStream& s) {
  *this = CTrigger();
  if (s.ReadInteger() != kVersion) return false;
  name = s.ReadString();
  condition = s.ReadString();
  moment = s.ReadInteger();
  constant_name = s.ReadString();
  return true;
}

void CTrigger::Write(CStream& s) const {
  s.WriteInteger(kVersion);
  s.WriteString(name);
  s.WriteString(condition);
  s.WriteInteger(moment);
  s.WriteString(constant_name);
}

}  // namespace qv
