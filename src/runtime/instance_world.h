#pragma once
// The instances of the current room as the interpreter sees them.
#include "script/script_instance.h"

namespace qv {

struct GameRuntime;

class RoomWorld final : public InstanceWorld {
 public:
  explicit RoomWorld(GameRuntime& runtime) : runtime_(runtime) {}
  ScriptInstance* FindById(int32_t id) override;
  size_t ListLength(int32_t selector) override;
  ScriptInstance* ListAt(int32_t selector, size_t position) override;
  ScriptInstance* FirstOf(int32_t selector) override;

 private:
  GameRuntime& runtime_;
};

}  // namespace qv
