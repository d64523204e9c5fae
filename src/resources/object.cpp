/*
 * Holds an object's events in per-type maps and reads and writes them in the record format: fixed
 * fields, the last event type, then for each type a list of event numbers, each followed by its
 * event and the list ended by -1. ValidEventNumber bounds the numbers while reading, and Event and
 * EventCount look events up without adding entries.
 */
#include "resources/object.h"

#include "base/cstream.h"

namespace qv {

bool ValidEventNumber(int32_t type, int32_t number) {
  if (type < 0 || type >= kEventTypeCount || number < 0) return false;
  const bool key = type == kEventKeyboard || type == kEventKeyPress || type == kEventKeyRelease;
  // Keyboard, key press and key release events allow 0..255.
  return number <= (key ? 255 : kMaxEventNumber);
}

const CEvent* CObject::Event(int32_t type, int32_t number) const {
  if (type < 0 || type >= kEventTypeCount) return nullptr;
  auto it = events[size_t(type)].find(number);
  return it == events[size_t(type)].end() ? nullptr : &it->second;
}

int32_t CObject::EventCount(int32_t type) const {
  if (type < 0 || type >= kEventTypeCount || events[size_t(type)].empty()) return 0;
  // Maps keep keys sorted, so the last key is the highest; one event numbered 99999 gives 100000.
  return events[size_t(type)].rbegin()->first + 1;
}

bool CObject::Read(CStream& s, const ActionReadHooks& hooks) {
  *this = CObject();
  if (s.ReadInteger() != kVersion) return false;
  sprite = s.ReadInteger();
  solid = s.ReadBoolean();
  visible = s.ReadBoolean();
  depth = s.ReadInteger();
  persistent = s.ReadBoolean();
  parent = s.ReadInteger();
  mask = s.ReadInteger();
  const int32_t last_type = s.ReadInteger();
  // A negative last type reads no event lists and still succeeds.
  if (last_type >= kEventTypeCount) return false;
  for (int32_t type = 0; type <= last_type; ++type) {
    for (;;) {
      const int32_t number = s.ReadInteger();
      if (number == -1) break;
      if (!ValidEventNumber(type, number)) return false;
      if (!events[size_t(type)][number].Read(s, hooks)) return false;
    }
  }
  return true;
}

void CObject::Write(CStream& s) const {
  s.WriteInteger(kVersion);
  s.WriteInteger(sprite);
  s.WriteBoolean(solid);
  s.WriteBoolean(visible);
  s.WriteInteger(depth);
  s.WriteBoolean(persistent);
  s.WriteInteger(parent);
  s.WriteInteger(mask);
  s.WriteInteger(kEventTypeCount - 1);
  for (const auto& by_number : events) {
    for (const auto& [number, event] : by_number) {
      s.WriteInteger(number);
      event.Write(s);
    }
    s.WriteInteger(-1);
  }
}

}  // namespace qv
