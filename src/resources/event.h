#pragma once
// An event's action list, in execution order.
#include <cstdint>
#include <vector>

#include "resources/action.h"

namespace qv {

class CEvent {
 public:
  static constexpr int32_t kVersion = 400;

  std::vector<CAction> actions;

  bool Read(CStream& s, const ActionReadHooks& hooks);
  void Write(CStream& s) const;

  bool operator==(const CEvent&) const = default;
};

}  // namespace qv
