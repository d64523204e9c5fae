/*
 * Translates between the event and key names written in project files and the numeric EventId and
 * key codes, in both directions. ParseEventName first tries plain names and "alarmN". It then
 * splits at the first "." into a kind and an argument and dispatches by kind, filling `error` with
 * a message, often with a "did you mean" hint, when nothing matches. ProjectEventName and
 * ProjectKeyName go the other way, choosing names from the same static tables and falling back to
 * the bare number, which the parsers also accept.
 */
#include "project/event_names.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <vector>

#include "project/near_names.h"
#include "resources/event_kinds.h"

namespace qv {

namespace {

// Accepts only 1 to 9 decimal digits with no sign or spaces, so strtol cannot exceed int32; "007"
// gives 7, while "-1" and "1e3" are rejected.
std::optional<int32_t> Number(const std::string& text, int32_t min, int32_t max) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  long v = std::strtol(text.c_str(), nullptr, 10);
  if (v < min || v > max) return std::nullopt;
  return int32_t(v);
}

// "prefixN" with N in range, e.g. "user3".
std::optional<int32_t> Indexed(const std::string& name, const std::string& prefix, int32_t count) {
  // With a count of 10, "numpad9" gives 9 while "numpad10" and "numpad" give nothing.
  if (name.rfind(prefix, 0) != 0) return std::nullopt;
  return Number(name.substr(prefix.size()), 0, count - 1);
}

template <typename Map>
std::vector<std::string> KeysOf(const Map& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

// The kinds that take an argument after a dot, offered when an unknown kind is given.
std::vector<std::string> EventKinds() {
  return {"keyboard", "keypress", "keyrelease", "mouse", "other", "collision", "trigger"};
}

// Joystick directions and global buttons are offsets from their first constant; the function-local
// static is built once, on first call.
const std::map<std::string, int32_t>& MouseNames() {
  static const std::map<std::string, int32_t> names = {
      {"left_button", kMouseLeftButton}, {"right_button", kMouseRightButton},
      {"middle_button", kMouseMiddleButton}, {"no_button", kMouseNoButton},
      {"left_pressed", kMouseLeftPressed}, {"right_pressed", kMouseRightPressed},
      {"middle_pressed", kMouseMiddlePressed}, {"left_released", kMouseLeftReleased},
      {"right_released", kMouseRightReleased}, {"middle_released", kMouseMiddleReleased},
      {"mouse_enter", kMouseEnter}, {"mouse_leave", kMouseLeave},
      {"joystick1_left", kMouseJoystick1Left}, {"joystick1_right", kMouseJoystick1Left + 1},
      {"joystick1_up", kMouseJoystick1Left + 2}, {"joystick1_down", kMouseJoystick1Left + 3},
      {"joystick2_left", kMouseJoystick2Left}, {"joystick2_right", kMouseJoystick2Left + 1},
      {"joystick2_up", kMouseJoystick2Left + 2}, {"joystick2_down", kMouseJoystick2Left + 3},
      {"global_left_button", kMouseGlobalLeftButton}, {"global_right_button", kMouseGlobalLeftButton + 1},
      {"global_middle_button", kMouseGlobalLeftButton + 2}, {"global_left_pressed", kMouseGlobalLeftPressed},
      {"global_right_pressed", kMouseGlobalLeftPressed + 1}, {"global_middle_pressed", kMouseGlobalLeftPressed + 2},
      {"global_left_released", kMouseGlobalLeftReleased}, {"global_right_released", kMouseGlobalLeftReleased + 1},
      {"global_middle_released", kMouseGlobalLeftReleased + 2},
      {"wheel_up", kMouseWheelUp}, {"wheel_down", kMouseWheelDown}};
  return names;
}

std::optional<int32_t> MouseNumber(const std::string& name) {
  const auto& names = MouseNames();
  if (auto it = names.find(name); it != names.end()) return it->second;
  for (int j = 1; j <= 2; ++j) {
    std::string prefix = "joystick" + std::to_string(j) + "_button";
    // "joystickJ_buttonK" with K from 1 to kJoystickButtonCount maps to that joystick's first
    // button plus K-1; a name without the prefix passes an empty string, which Number rejects.
    if (auto n = Number(name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : "", 1, kJoystickButtonCount))
      return (j == 1 ? kMouseJoystick1Button1 : kMouseJoystick2Button1) + *n - 1;
  }
  // Any other mouse argument may be a raw event number.
  return Number(name, 0, kMaxEventNumber);
}

const std::map<std::string, int32_t>& OtherNames() {
  static const std::map<std::string, int32_t> names = {
      {"outside", kOtherOutside}, {"boundary", kOtherBoundary}, {"game_start", kOtherGameStart},
      {"game_end", kOtherGameEnd}, {"room_start", kOtherRoomStart}, {"room_end", kOtherRoomEnd},
      {"no_more_lives", kOtherNoMoreLives}, {"animation_end", kOtherAnimationEnd},
      {"end_of_path", kOtherEndOfPath}, {"no_more_health", kOtherNoMoreHealth},
      {"close_button", kOtherCloseButton}};
  return names;
}

std::optional<int32_t> OtherNumber(const std::string& name) {
  const auto& names = OtherNames();
  if (auto it = names.find(name); it != names.end()) return it->second;
  if (auto n = Indexed(name, "user", kUserEventCount)) return kOtherUser0 + *n;
  if (auto n = Indexed(name, "outside_view", kViewEventCount)) return kOtherOutsideView0 + *n;
  if (auto n = Indexed(name, "boundary_view", kViewEventCount)) return kOtherBoundaryView0 + *n;
  // Names outside the table and ranges may still be a raw event number.
  return Number(name, 0, kMaxEventNumber);
}

const std::map<std::string, int32_t>& KeyNames() {
  static const std::map<std::string, int32_t> names = {
      {"nokey", 0}, {"anykey", 1}, {"backspace", 8}, {"tab", 9}, {"enter", 13}, {"shift", 16},
      {"control", 17}, {"alt", 18}, {"pause", 19}, {"escape", 27}, {"space", 32}, {"pageup", 33},
      {"pagedown", 34}, {"end", 35}, {"home", 36}, {"left", 37}, {"up", 38}, {"right", 39}, {"down", 40},
      {"insert", 45}, {"delete", 46}, {"multiply", 106}, {"add", 107}, {"subtract", 109},
      {"decimal", 110}, {"divide", 111}};
  return names;
}

// The name of `number` in `names`, "" when it has none.
std::string NameIn(const std::map<std::string, int32_t>& names, int32_t number) {
  // A linear scan; if two names share a number, the alphabetically first wins, since std::map
  // iterates in key order.
  for (const auto& [name, n] : names)
    if (n == number) return name;
  return "";
}

}  // namespace

int32_t ParseKeyName(const std::string& raw) {
  std::string name;
  // Names are matched case-insensitively by lowering first; a single letter or digit then maps to
  // its upper-case character code, e.g. "q" gives 81.
  for (char c : raw) name += char(std::tolower(static_cast<unsigned char>(c)));
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return int32_t(std::toupper(static_cast<unsigned char>(name[0])));
  const auto& names = KeyNames();
  if (auto it = names.find(name); it != names.end()) return it->second;
  // "numpad0" to "numpad9" are codes 96 to 105.
  if (auto n = Indexed(name, "numpad", 10)) return 96 + *n;
  // "f1" to "f12" are codes 112 to 123.
  if (name.size() >= 2 && name[0] == 'f')
    if (auto n = Number(name.substr(1), 1, 12)) return 111 + *n;
  // Anything else may be a raw code from 0 to 255; otherwise -1.
  if (auto n = Number(name, 0, 255)) return *n;
  return -1;
}

std::optional<EventId> ParseEventName(const std::string& name, const NameLookup& object_index,
                                      const NameLookup& trigger_index, std::string& error) {
  static const std::map<std::string, EventId> plain = {
      {"create", {kEventCreate, 0}}, {"destroy", {kEventDestroy, 0}}, {"step", {kEventStep, kStepNormal}},
      {"begin_step", {kEventStep, kStepBegin}}, {"end_step", {kEventStep, kStepEnd}}, {"draw", {kEventDraw, 0}}};
  // Plain names and "alarmN" are tried before the dot split, so "alarm3" never reaches the
  // numbered table.
  if (auto it = plain.find(name); it != plain.end()) return it->second;
  if (auto n = Indexed(name, "alarm", kAlarmEventCount)) return EventId{kEventAlarm, *n};

  size_t dot = name.find('.');
  std::string kind = name.substr(0, dot);
  std::string arg = dot == std::string::npos ? "" : name.substr(dot + 1);
  // Without a dot, or with nothing after it, only plain names or alarms could have matched, so
  // those are offered as suggestions.
  if (dot == std::string::npos || arg.empty()) {
    std::vector<std::string> names = KeysOf(plain);
    for (int i = 0; i < kAlarmEventCount; ++i) names.push_back("alarm" + std::to_string(i));
    error = "unknown event '" + name + "'" + DidYouMean(name, names);
    return std::nullopt;
  }
  // Events without a name of their own, by number: "alarm.20", "step.4".
  static const std::map<std::string, int32_t> numbered = {{"create", kEventCreate}, {"destroy", kEventDestroy},
                                                          {"alarm", kEventAlarm},   {"step", kEventStep},
                                                          {"draw", kEventDraw}};
  // Kinds with names of their own also accept any number up to kMaxEventNumber after the dot.
  if (auto it = numbered.find(kind); it != numbered.end()) {
    if (auto n = Number(arg, 0, kMaxEventNumber)) return EventId{it->second, *n};
    error = "unknown event '" + name + "'";
    return std::nullopt;
  }
  // Shared by the three key kinds; it sets `error` itself when the key name is unknown.
  auto key_event = [&](int32_t type) -> std::optional<EventId> {
    int32_t key = ParseKeyName(arg);
    if (key < 0) {
      error = "unknown key '" + arg + "'";
      return std::nullopt;
    }
    return EventId{type, key};
  };
  if (kind == "keyboard") return key_event(kEventKeyboard);
  if (kind == "keypress") return key_event(kEventKeyPress);
  if (kind == "keyrelease") return key_event(kEventKeyRelease);
  if (kind == "mouse" || kind == "other") {
    auto n = kind == "mouse" ? MouseNumber(arg) : OtherNumber(arg);
    if (!n) {
      error = "unknown " + kind + " event '" + arg + "'" + DidYouMean(arg, KeysOf(kind == "mouse" ? MouseNames() : OtherNames()));
      return std::nullopt;
    }
    return EventId{kind == "mouse" ? kEventMouse : kEventOther, *n};
  }
  if (kind == "collision" || kind == "trigger") {
    // Names are looked up first; a numeric argument is used as an index only when no object or
    // trigger has that name.
    int32_t index = kind == "collision" ? object_index(arg) : trigger_index(arg);
    // A number names the object or trigger by index, as games store it.
    if (index < 0)
      if (auto n = Number(arg, 0, kMaxEventNumber)) index = *n;
    if (index < 0) {
      error = std::string(kind == "collision" ? "no object" : "no trigger") + " named '" + arg + "'";
      return std::nullopt;
    }
    return EventId{kind == "collision" ? kEventCollision : kEventTrigger, index};
  }
  // An unknown kind gets a suggestion for the kind alone, with the argument kept as written.
  std::optional<std::string> near_kind = NearestName(kind, EventKinds());
  error = "unknown event '" + name + "'" + (near_kind ? " (did you mean '" + *near_kind + "." + arg + "'?)" : "");
  return std::nullopt;
}

}  // namespace qv

namespace qv {

std::string ProjectKeyName(int32_t key) {
  // Digits and capital letters write as themselves, which ParseKeyName reads back through its
  // single-character rule.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, char(key));
  if (key >= 96 && key <= 105) return "numpad" + std::to_string(key - 96);
  if (key >= 112 && key <= 123) return "f" + std::to_string(key - 111);
  std::string name = NameIn(KeyNames(), key);
  // Unnamed codes fall back to their number, e.g. 3 becomes "03" (while 1 is "anykey"), and Number
  // reads "03" back as 3.
  if (!name.empty()) return name;
  // A single digit would name the digit key.
  return (key >= 0 && key < 10 ? "0" : "") + std::to_string(key);
}

std::string ProjectEventName(EventId id, const IndexName& object_name, const IndexName& trigger_name) {
  const std::string n = std::to_string(id.number);
  // Number 0 writes the bare name; any other writes the dotted form, e.g. draw with number 5 gives
  // "draw.5".
  auto plain = [&](const char* name) { return id.number == 0 ? std::string(name) : name + ("." + n); };
  switch (id.type) {
    case kEventCreate: return plain("create");
    case kEventDestroy: return plain("destroy");
    case kEventDraw: return plain("draw");
    // Alarms below kAlarmEventCount write as "alarmN"; higher ones use the dotted form, which
    // parses through the numbered table.
    case kEventAlarm: return id.number < kAlarmEventCount ? "alarm" + n : "alarm." + n;
    case kEventStep:
      return id.number == kStepNormal ? "step" : id.number == kStepBegin ? "begin_step"
             : id.number == kStepEnd  ? "end_step" : "step." + n;
    case kEventCollision: {
      std::string name = object_name(id.number);
      // An index with no name comes out as its number, which the parser also takes as an index.
      return "collision." + (name.empty() ? n : name);
    }
    case kEventTrigger: {
      std::string name = trigger_name(id.number);
      return "trigger." + (name.empty() ? n : name);
    }
    case kEventKeyboard: return "keyboard." + ProjectKeyName(id.number);
    case kEventKeyPress: return "keypress." + ProjectKeyName(id.number);
    case kEventKeyRelease: return "keyrelease." + ProjectKeyName(id.number);
    case kEventMouse: {
      std::string name = NameIn(MouseNames(), id.number);
      // Joystick button numbers get names only when the table has none for that number.
      for (int j = 0; j < 2 && name.empty(); ++j) {
        const int32_t first = j == 0 ? kMouseJoystick1Button1 : kMouseJoystick2Button1;
        if (id.number >= first && id.number < first + kJoystickButtonCount)
          name = "joystick" + std::to_string(j + 1) + "_button" + std::to_string(id.number - first + 1);
      }
      return "mouse." + (name.empty() ? n : name);
    }
    case kEventOther: {
      std::string name = NameIn(OtherNames(), id.number);
      // The user and view ranges replace any table name found for the same number.
      if (id.number >= kOtherUser0 && id.number < kOtherUser0 + kUserEventCount)
        name = "user" + std::to_string(id.number - kOtherUser0);
      else if (id.number >= kOtherOutsideView0 && id.number < kOtherOutsideView0 + kViewEventCount)
        name = "outside_view" + std::to_string(id.number - kOtherOutsideView0);
      else if (id.number >= kOtherBoundaryView0 && id.number < kOtherBoundaryView0 + kViewEventCount)
        name = "boundary_view" + std::to_string(id.number - kOtherBoundaryView0);
      return "other." + (name.empty() ? n : name);
    }
    // Unknown event types give an empty string.
    default: return "";
  }
}

}  // namespace qv
