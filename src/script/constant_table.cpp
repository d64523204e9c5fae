/*
 * Keeps constants in two parallel vectors in the order they were added, plus a map from each name
 * to its latest index, so a repeated name hides the earlier entry while listings still show both.
 */
#include "script/constant_table.h"

#include "script/script_instance.h"

namespace qv {

void ConstantTable::Add(std::string_view name, const RValue& value) {
  std::string key(name);
  // A repeated name moves the map to the new index here, and the older entry stays listed.
  last_[key] = names_.size();
  names_.push_back(std::move(key));
  values_.push_back(value);
}

const RValue* ConstantTable::Find(std::string_view name) const {
  auto it = last_.find(std::string(name));
  return it == last_.end() ? nullptr : &values_[it->second];
}

void RegisterCoreConstants(ConstantTable& table) {
  struct Named {
    const char* name;
    double value;
  };
  static constexpr Named kCore[] = {
      {"self", sel::kSelf},     {"other", sel::kOther},   {"all", sel::kAll},
      {"noone", sel::kNoone},   {"global", sel::kGlobal}, {"local", sel::kLocal},
      {"true", 1},              {"false", 0},             {"pi", 3.141592653589793},
  };
  for (const Named& c : kCore) table.Add(c.name, RValue(c.value));
}

}  // namespace qv
