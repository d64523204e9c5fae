#include "resources/event.h"

#include "base/cstream.h"
#include "resources/read_checks.h"

namespace qv {

namespace {
// Version, two ids, kind, three flags, execution type, two string lengths, argument
// count, kind count, applies-to, relative, value count and "not": 16 integers.
constexpr size_t kMinActionBytes = 16 * 4;
}  // namespace

bool CEvent::Read(CStream& s, const ActionReadHooks& hooks) {
  actions.clear();
  if (s.ReadInteger() != kVersion) return false;
  actions.resize(size_t(ReadCount(s, kMinActionBytes)));
  for (CAction& action : actions)
    if (!action.Read(s, hooks)) return false;
  return true;
}

void CEvent::Write(CStream& s) const {
  s.WriteInteger(kVersion);
  s.WriteInteger(int32_t(actions.size()));
  for (const CAction& action : actions) action.Write(s);
}

}  // namespace qv
