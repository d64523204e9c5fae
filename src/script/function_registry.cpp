/*
 * Registers built-ins in order, so each id is the entry's position, and keeps a name-to-id map
 * that holds only the first id given to each name, with names cut to 64 characters.
 */
#include "script/function_registry.h"

namespace qv {

int32_t FunctionRegistry::Register(std::string_view name, int32_t argc, BuiltinHandler handler, Purity purity) {
  std::string cut(name.substr(0, 64));
  int32_t id = static_cast<int32_t>(entries_.size());
  // try_emplace leaves an earlier id of the same name in place, so Find returns the first.
  first_.try_emplace(cut, id);
  entries_.push_back(Entry{std::move(cut), argc, handler, purity});
  return id;
}

int32_t FunctionRegistry::Register(const FunctionSpec& spec) {
  int32_t id = Register(spec.name, spec.argc, spec.handler, spec.purity);
  entries_.back().quick = spec.quick;
  return id;
}

void FunctionRegistry::RegisterTable(std::span<const FunctionSpec> table) {
  for (const FunctionSpec& f : table) Register(f);
}

int32_t FunctionRegistry::Find(std::string_view name) const {
  auto it = first_.find(std::string(name));
  return it == first_.end() ? -1 : it->second;
}

}  // namespace qv
