#pragma once
// Moments counted in steps from the start of the time line, each with its actions.
#include <cstdint>
#include <vector>

#include "resources/event.h"

namespace qv {

struct TimeLineMoment {
  int32_t time = 0;
  CEvent event;

  bool operator==(const TimeLineMoment&) const = default;
};

class CTimeLine {
 public:
  static constexpr int32_t kVersion = 500;

  std::vector<TimeLineMoment> moments;  // in stored order

  bool Read(CStream& s, const ActionReadHooks& hooks);
  void Write(CStream& s) const;

  bool operator==(const CTimeLine&) const = default;
};

}  // namespace qv
