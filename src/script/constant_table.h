#pragma once
// Named constants: built-in ones first, then the game's and the extensions'. A later
// entry of the same name hides an earlier one.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/rvalue.h"

namespace qv {

class ConstantTable {
 public:
  void Add(std::string_view name, const RValue& value);
  // Searches from the last entry to the first.
  const RValue* Find(std::string_view name) const;
  size_t Count() const { return names_.size(); }
  // Entries in the order they were added, for listings.
  const std::string& NameAt(size_t i) const { return names_[i]; }
  const RValue& ValueAt(size_t i) const { return values_[i]; }

 private:
  std::vector<std::string> names_;
  std::vector<RValue> values_;
  std::unordered_map<std::string, size_t> last_;
};

// self, other, all, noone, global, local, true, false, pi.
void RegisterCoreConstants(ConstantTable& table);

}  // namespace qv
