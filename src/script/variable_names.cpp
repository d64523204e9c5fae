/*
 * Backs the name table: one lazily built instance maps names to ids and ids back to names.
 */
#include "script/variable_names.h"

namespace qv {

VariableNameTable& VariableNameTable::Instance() {
  static VariableNameTable table;
  return table;
}

// New names get 100000 plus the count so far: the first gets 100000, the next 100001, and
// interning either again returns its id.
int32_t VariableNameTable::Intern(std::string_view name) {
  std::string key(name);
  auto it = index_.find(key);
  if (it != index_.end()) return it->second;
  int32_t id = kFirstUserVariableId + static_cast<int32_t>(names_.size());
  names_.push_back(key);
  index_.emplace(std::move(key), id);
  return id;
}

const std::string* VariableNameTable::Name(int32_t id) const {
  if (id < kFirstUserVariableId) return nullptr;
  size_t pos = static_cast<size_t>(id - kFirstUserVariableId);
  return pos < names_.size() ? &names_[pos] : nullptr;
}

}  // namespace qv
