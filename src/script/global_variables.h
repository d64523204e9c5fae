#pragma once
// The global variables and the flags of names declared with globalvar.
#include <cstdint>
#include <vector>

#include "script/variable_list.h"
#include "script/variable_names.h"

namespace qv {

class CStream;

class GlobalVariables {
 public:
  static constexpr int32_t kStreamVersion = 700;
  static constexpr size_t kInitialFlags = 10000;

  GlobalVariables() { Init(); }

  // Empties the globals and recreates the flags (the game starts again).
  void Init();
  void Declare(int32_t id);
  bool IsDeclared(int32_t id) const {
    size_t pos = static_cast<size_t>(static_cast<uint32_t>(id - kFirstUserVariableId));
    return any_declared_ && id >= kFirstUserVariableId && pos < declared_.size() && declared_[pos];
  }
  // Whether any name is declared: most games declare none, and then no name's flag is
  // looked at.
  bool AnyDeclared() const { return any_declared_; }
  // Changes whenever a name becomes declared (and when the flags are replaced), never
  // going back to an earlier value: a site may keep "none of my names is declared" for
  // as long as the generation it saw lasts. 0 is a generation with nothing declared.
  uint32_t Generation() const { return generation_; }
  CVariableList& List() { return list_; }
  const CVariableList& List() const { return list_; }
  size_t FlagCount() const { return declared_.size(); }

  void Save(CStream& s) const;
  // A version other than 700 changes nothing. Throws StreamError on damaged data.
  void Load(CStream& s);

 private:
  CVariableList list_;
  std::vector<uint8_t> declared_;
  bool any_declared_ = false;
  uint32_t generation_ = 0;
};

}  // namespace qv
