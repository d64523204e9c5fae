/*
 * Stores a script as its version, then its code; Read resets first, so a wrong version leaves the
 * code empty.
 */
#include "resources/script.h"

#include "base/cstream.h"

namespace qv {

bool CScript::Read(CStream& s) {
  *this = CScript();
  if (s.ReadInteger() != kVersion) return false;
  code = s.ReadString();
  return true;
}

void CScript::Write(CStream& s) const {
  s.WriteInteger(kVersion);
  s.WriteString(code);
}

}  // namespace qv
