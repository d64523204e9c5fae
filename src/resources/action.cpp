/*
 * Reads and writes an action as a versioned record in a fixed field order, and builds the action
 * that stands for a piece of code. Read first resets the action. It rejects a wrong version or any
 * of the three counts outside 0..kMaxArguments, then resolves function_name through the hooks.
 * Write mirrors Read field for field but takes the kind and value counts from the vector sizes.
 */
#include "resources/action.h"

#include "base/cstream.h"

namespace qv {

namespace {

bool ValidArgumentCount(int32_t n) { return n >= 0 && n <= CAction::kMaxArguments; }

}  // namespace

CAction CodeAction(const std::string& code) {
  CAction a;
  a.kind = 7;
  a.execution_type = 2;
  a.library_id = 1;
  a.action_id = 603;
  a.argument_count = 1;
  a.argument_kinds = {1};
  a.argument_values = {code};
  return a;
}

bool CAction::Read(CStream& s, const ActionReadHooks& hooks) {
  *this = CAction();
  if (s.ReadInteger() != kVersion) return false;
  library_id = s.ReadInteger();
  action_id = s.ReadInteger();
  kind = s.ReadInteger();
  may_be_relative = s.ReadBoolean();
  is_question = s.ReadBoolean();
  has_applies_to = s.ReadBoolean();
  execution_type = s.ReadInteger();
  function_name = s.ReadString();
  code = s.ReadString();
  argument_count = s.ReadInteger();
  // argument_count is only range-checked; the two vectors are sized by their own counts, which may
  // differ from it.
  if (!ValidArgumentCount(argument_count)) return false;
  const int32_t kind_count = s.ReadInteger();
  if (!ValidArgumentCount(kind_count)) return false;
  argument_kinds.resize(size_t(kind_count));
  for (int32_t& k : argument_kinds) k = s.ReadInteger();
  applies_to = s.ReadInteger();
  relative = s.ReadBoolean();
  const int32_t value_count = s.ReadInteger();
  if (!ValidArgumentCount(value_count)) return false;
  argument_values.resize(size_t(value_count));
  for (std::string& v : argument_values) v = s.ReadString();
  is_not = s.ReadBoolean();

  // With an empty name or no resolve hook, function_id stays -1.
  if (!function_name.empty() && hooks.resolve_function) function_id = hooks.resolve_function(function_name);
  // An unresolved function for a call action only raises a message; the read still succeeds.
  if (execution_type == 1 && function_id < 0 && hooks.show_message)
    hooks.show_message("Failed to locate action function " + function_name);
  return true;
}

void CAction::Write(CStream& s) const {
  s.WriteInteger(kVersion);
  s.WriteInteger(library_id);
  s.WriteInteger(action_id);
  s.WriteInteger(kind);
  s.WriteBoolean(may_be_relative);
  s.WriteBoolean(is_question);
  s.WriteBoolean(has_applies_to);
  s.WriteInteger(execution_type);
  s.WriteString(function_name);
  s.WriteString(code);
  s.WriteInteger(argument_count);
  // Counts come from the vector sizes, so Read gets back exactly the elements written.
  s.WriteInteger(int32_t(argument_kinds.size()));
  for (int32_t k : argument_kinds) s.WriteInteger(k);
  s.WriteInteger(applies_to);
  s.WriteBoolean(relative);
  s.WriteInteger(int32_t(argument_values.size()));
  for (const std::string& v : argument_values) s.WriteString(v);
  s.WriteBoolean(is_not);
}

}  // namespace qv
