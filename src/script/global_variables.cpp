/*
 * Keeps the globals' list beside one flag per user variable id declared with globalvar, raises the
 * generation whenever the declared set may change, and streams both behind a version number.
 */
#include "script/global_variables.h"

#include "base/cstream.h"

namespace qv {

void GlobalVariables::Init() {
  list_.Clear();
  declared_.assign(kInitialFlags, 0);
  // A reset when nothing was declared keeps the generation, so sites that cached "none declared"
  // stay right.
  if (any_declared_) ++generation_;
  any_declared_ = false;
}

void GlobalVariables::Declare(int32_t id) {
  if (id < kFirstUserVariableId) return;
  size_t pos = static_cast<size_t>(id - kFirstUserVariableId);
  // Grows 1000 flags past the id, so a run of new ids seldom resizes again.
  if (pos >= declared_.size()) declared_.resize(pos + 1000, 0);
  if (!declared_[pos]) ++generation_;
  declared_[pos] = 1;
  any_declared_ = true;
  list_.Declare(id);
}

void GlobalVariables::Save(CStream& s) const {
  s.WriteInteger(kStreamVersion);
  list_.SaveToStream(s);
  s.WriteInteger(static_cast<int32_t>(declared_.size()));
  for (uint8_t flag : declared_) s.WriteBoolean(flag != 0);
}

void GlobalVariables::Load(CStream& s) {
  if (s.ReadInteger() != kStreamVersion) return;
  list_.LoadFromStream(s);
  int32_t n = s.ReadInteger();
  if (n < 0 || static_cast<size_t>(n) > s.Remaining() / 4) throw StreamError("bad count of global flags");
  declared_.assign(static_cast<size_t>(n), 0);
  ++generation_;
  any_declared_ = false;
  for (uint8_t& flag : declared_) {
    flag = s.ReadBoolean() ? 1 : 0;
    any_declared_ = any_declared_ || flag != 0;
  }
}

}  // namespace qv
