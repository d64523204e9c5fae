#pragma once
// Resource and trigger-constant names, which code compiles to their index.
#include "script/script_engine.h"

namespace qv {

struct GameData;

class GameResourceNames final : public ResourceNameLookup {
 public:
  explicit GameResourceNames(const GameData& data) : data_(data) {}
  bool FindResourceConstant(std::string_view name, RValue& value) const override;

 private:
  const GameData& data_;
};

}  // namespace qv
