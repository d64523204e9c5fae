#pragma once
// An object: the template of instances, with its events.
#include <array>
#include <cstdint>
#include <map>

#include "resources/event.h"
#include "resources/event_kinds.h"

namespace qv {

class CObject {
 public:
  static constexpr int32_t kVersion = 430;

  int32_t sprite = -1;
  bool solid = false;
  bool visible = true;
  int32_t depth = 0;
  bool persistent = false;
  int32_t parent = -1;
  int32_t mask = -1;

  // Per type, the events by number. Numbers below the highest one that were not
  // stored are empty events; an empty event counts as no event anywhere, so they are
  // not kept: one event numbered 99999 costs one entry, not a hundred thousand.
  std::array<std::map<int32_t, CEvent>, kEventTypeCount> events;

  // The stored event (type, number), nullptr when there is none or the type or
  // number is out of range.
  const CEvent* Event(int32_t type, int32_t number) const;
  // Highest stored number of the type + 1; 0 for none or a type out of range.
  int32_t EventCount(int32_t type) const;

  // False on a wrong version, a last event type above 11, or an event number out of
  // range; StreamError on a damaged record.
  bool Read(CStream& s, const ActionReadHooks& hooks);
  void Write(CStream& s) const;

  bool operator==(const CObject&) const = default;
};

}  // namespace qv
