/*
 * Keeps built-in variables in a vector whose index is the variable id, plus a map from each
 * truncated name to its first id; the real-field setters only annotate entries already registered.
 */
#include "script/builtin_variables.h"

#include "script/rvalue.h"

namespace qv {

void BuiltinVariableRegistry::Entry::Read(const VariableContext& context, ScriptInstance& inst, int32_t index,
                                          RValue& out) const {
  out.SetReal(0);
  get(context, inst, index, out);
}

bool BuiltinVariableRegistry::Register(std::string_view name, VariableGetter get, VariableSetter set,
                                       VariableScope scope, RealVariableGetter get_real) {
  if (entries_.size() >= kCapacity) return false;
  std::string cut(name.substr(0, 64));
  // Names are cut to 64 bytes and try_emplace keeps an earlier id, so a duplicate name still takes
  // a new id that Find never returns.
  first_.try_emplace(cut, static_cast<int32_t>(entries_.size()));
  entries_.push_back(Entry{std::move(cut), get, set, scope, get_real, nullptr, 0, false, nullptr});
  return true;
}

bool BuiltinVariableRegistry::RegisterTable(std::span<const BuiltinVariableSpec> table, VariableScope scope) {
  bool ok = true;
  // Register sits left of && so every spec is tried even after one fails; the result is false if
  // any did.
  for (const BuiltinVariableSpec& v : table) ok = Register(v.name, v.get, v.set, scope, v.get_real) && ok;
  return ok;
}

void BuiltinVariableRegistry::SetRealField(int32_t id, int32_t host_kind, double ScriptInstance::* field) {
  if (!Valid(id)) return;
  Entry& e = entries_[static_cast<size_t>(id)];
  e.real_field = field;
  e.field_host = host_kind;
}

void BuiltinVariableRegistry::SetRealFieldWrite(int32_t id, RealFieldSetter set) {
  if (!Valid(id)) return;
  Entry& e = entries_[static_cast<size_t>(id)];
  e.real_write = true;
  e.real_set = set;
}

int32_t BuiltinVariableRegistry::Find(std::string_view name) const {
  auto it = first_.find(std::string(name));
  return it == first_.end() ? -1 : it->second;
}

}  // namespace qv
