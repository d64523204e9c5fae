/*
 * Turns the event names used in project files into EventId pairs of event type and number, and
 * turns key names into key codes. ParseEventName tries the plain names and alarms first. Otherwise
 * it splits kind.arg at the first dot and passes arg to ParseKeyName, MouseNumber, OtherNumber or
 * one of the two lookups the caller supplies. Each parser tries a named table, then prefixed index
 * forms, then a bare number. A failure comes back as nullopt or -1, and ParseEventName also puts a
 * message in error.
 */
#include "event_names.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace qvpack {

namespace {

// Values follow declaration order, 0 to 11, and become the type part of each EventId.
enum EventType { kCreate, kDestroy, kAlarm, kStep, kCollision, kKeyboard, kMouse, kOther, kDraw, kKeyPress,
                 kKeyRelease, kTrigger };

std::optional<int32_t> Number(const std::string& text, int32_t min, int32_t max) {
  // Only unsigned digits pass, and a limit of nine digits keeps the value inside a 32-bit long
  // before the range check; "007" passes as 7.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  long v = std::strtol(text.c_str(), nullptr, 10);
  if (v < min || v > max) return std::nullopt;
  return int32_t(v);
}

// "prefixN" with N in range, e.g. "user3".
std::optional<int32_t> Indexed(const std::string& name, const std::string& prefix, int32_t count) {
  // rfind at 0 tests for the prefix. "user" alone leaves an empty number and fails, and a count of
  // 16 allows user0 to user15.
  if (name.rfind(prefix, 0) != 0) return std::nullopt;
  return Number(name.substr(prefix.size()), 0, count - 1);
}

std::optional<int32_t> MouseNumber(const std::string& name) {
  static const std::map<std::string, int32_t> names = {
      {"left_button", 0}, {"right_button", 1}, {"middle_button", 2}, {"no_button", 3},
      {"left_pressed", 4}, {"right_pressed", 5}, {"middle_pressed", 6}, {"left_released", 7},
      {"right_released", 8}, {"middle_released", 9}, {"mouse_enter", 10}, {"mouse_leave", 11},
      {"joystick1_left", 16}, {"joystick1_right", 17}, {"joystick1_up", 18}, {"joystick1_down", 19},
      {"joystick2_left", 31}, {"joystick2_right", 32}, {"joystick2_up", 33}, {"joystick2_down", 34},
      {"global_left_button", 50}, {"global_right_button", 51}, {"global_middle_button", 52},
      {"global_left_pressed", 53}, {"global_right_pressed", 54}, {"global_middle_pressed", 55},
      {"global_left_released", 56}, {"global_right_released", 57}, {"global_middle_released", 58},
      {"wheel_up", 60}, {"wheel_down", 61}};
  if (auto it = names.find(name); it != names.end()) return it->second;
  for (int j = 1; j <= 2; ++j) {
    std::string prefix = "joystick" + std::to_string(j) + "_button";
    // "joystick1_button3" gives 23 and "joystick2_button3" gives 38. A name without the prefix is
    // tested as the empty string, which fails.
    if (auto n = Number(name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : "", 1, 8))
      return (j == 1 ? 20 : 35) + *n;
  }
  return Number(name, 0, 99);
}

std::optional<int32_t> OtherNumber(const std::string& name) {
  static const std::map<std::string, int32_t> names = {
      {"outside", 0}, {"boundary", 1}, {"game_start", 2}, {"game_end", 3}, {"room_start", 4},
      {"room_end", 5}, {"no_more_lives", 6}, {"animation_end", 7}, {"end_of_path", 8},
      {"no_more_health", 9}, {"close_button", 30}};
  if (auto it = names.find(name); it != names.end()) return it->second;
  // The exact table is checked first, so "outside" gives 0 while "outside_view2" falls through to
  // 42.
  if (auto n = Indexed(name, "user", 16)) return 10 + *n;
  if (auto n = Indexed(name, "outside_view", 8)) return 40 + *n;
  if (auto n = Indexed(name, "boundary_view", 8)) return 50 + *n;
  return Number(name, 0, 99);
}

}  // namespace

int32_t ParseKeyName(const std::string& raw) {
  std::string name;
  // Key names are matched case-insensitively; event kinds are not, because ParseEventName compares
  // them as given.
  for (char c : raw) name += char(std::tolower(static_cast<unsigned char>(c)));
  // A single letter or digit becomes its uppercase character code: "a" gives 65 and "5" gives 53,
  // not 5. Two or more digits are read as a number further down.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return int32_t(std::toupper(static_cast<unsigned char>(name[0])));
  static const std::map<std::string, int32_t> names = {
      {"nokey", 0}, {"anykey", 1}, {"backspace", 8}, {"tab", 9}, {"enter", 13}, {"shift", 16},
      {"control", 17}, {"alt", 18}, {"pause", 19}, {"escape", 27}, {"space", 32}, {"pageup", 33},
      {"pagedown", 34}, {"end", 35}, {"home", 36}, {"left", 37}, {"up", 38}, {"right", 39}, {"down", 40},
      {"insert", 45}, {"delete", 46}, {"multiply", 106}, {"add", 107}, {"subtract", 109},
      {"decimal", 110}, {"divide", 111}};
  if (auto it = names.find(name); it != names.end()) return it->second;
  if (auto n = Indexed(name, "numpad", 10)) return 96 + *n;
  // "f1" to "f12" give 112 to 123; a lone "f" was already taken as the letter above.
  if (name.size() >= 2 && name[0] == 'f')
    if (auto n = Number(name.substr(1), 1, 12)) return 111 + *n;
  if (auto n = Number(name, 0, 255)) return *n;
  return -1;
}

std::optional<EventId> ParseEventName(const std::string& name, const NameLookup& object_index,
                                      const NameLookup& trigger_index, std::string& error) {
  static const std::map<std::string, EventId> plain = {
      {"create", {kCreate, 0}}, {"destroy", {kDestroy, 0}}, {"step", {kStep, 0}},
      {"begin_step", {kStep, 1}}, {"end_step", {kStep, 2}}, {"draw", {kDraw, 0}}};
  if (auto it = plain.find(name); it != plain.end()) return it->second;
  if (auto n = Indexed(name, "alarm", 12)) return EventId{kAlarm, *n};

  // Only the first dot splits, so any later dots stay in arg. A name with no dot, or with nothing
  // after the dot, is unknown.
  size_t dot = name.find('.');
  std::string kind = name.substr(0, dot);
  std::string arg = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (dot == std::string::npos || arg.empty()) {
    error = "unknown event '" + name + "'";
    return std::nullopt;
  }
  auto key_event = [&](int32_t type) -> std::optional<EventId> {
    int32_t key = ParseKeyName(arg);
    if (key < 0) {
      error = "unknown key '" + arg + "'";
      return std::nullopt;
    }
    return EventId{type, key};
  };
  if (kind == "keyboard") return key_event(kKeyboard);
  if (kind == "keypress") return key_event(kKeyPress);
  if (kind == "keyrelease") return key_event(kKeyRelease);
  if (kind == "mouse" || kind == "other") {
    auto n = kind == "mouse" ? MouseNumber(arg) : OtherNumber(arg);
    if (!n) {
      error = "unknown " + kind + " event '" + arg + "'";
      return std::nullopt;
    }
    return EventId{kind == "mouse" ? kMouse : kOther, *n};
  }
  if (kind == "collision" || kind == "trigger") {
    // The caller's lookups return a negative index for an unknown name.
    int32_t index = kind == "collision" ? object_index(arg) : trigger_index(arg);
    if (index < 0) {
      error = std::string(kind == "collision" ? "no object" : "no trigger") + " named '" + arg + "'";
      return std::nullopt;
    }
    return EventId{kind == "collision" ? kCollision : kTrigger, index};
  }
  error = "unknown event '" + name + "'";
  return std::nullopt;
}

}  // namespace qvpack
