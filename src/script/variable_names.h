#pragma once
// The process-wide table of user variable names. Ids handed out are never reused, so
// compiled code and saved games of one run stay consistent. It is the one singleton
// of the script language; built-in names are resolved by the engine before it.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv {

constexpr int32_t kFirstUserVariableId = 100000;
// Ids below this are built-in variables and never stored in a variable list by instance accessors.
constexpr int32_t kBuiltinVariableLimit = 10000;

class VariableNameTable {
 public:
  static VariableNameTable& Instance();

  // 100000 + position of the name, appending it when new.
  int32_t Intern(std::string_view name);
  // The name of a user id, or nullptr when there is none.
  const std::string* Name(int32_t id) const;
  size_t Count() const { return names_.size(); }

 private:
  VariableNameTable() = default;
  std::vector<std::string> names_;
  std::unordered_map<std::string, int32_t> index_;
};

}  // namespace qv
