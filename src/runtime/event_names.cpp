#include "runtime/event_names.h"

#include <array>

#include "resources/game_data.h"

namespace qv {

namespace {

std::string MouseName(int32_t n) {
  static const char* const kBasic[] = {"Left Button",    "Right Button",   "Middle Button",   "No Button",
                                       "Left Pressed",   "Right Pressed",  "Middle Pressed",  "Left Released",
                                       "Right Released", "Middle Released", "Mouse Enter",    "Mouse Leave"};
  static const char* const kGlobal[] = {"Glob Left Button",    "Glob Right Button",   "Glob Middle Button",
                                        "Glob Left Pressed",   "Glob Right Pressed",  "Glob Middle Pressed",
                                        "Glob Left Released",  "Glob Right Released", "Glob Middle Released"};
  static const char* const kDirections[] = {"Left", "Right", "Up", "Down"};
  if (n >= 0 && n <= 11) return kBasic[n];
  for (int j = 1; j <= 2; ++j) {
    int32_t base = j == 1 ? 16 : 31;
    std::string stick = "Joystick " + std::to_string(j) + " ";
    if (n >= base && n < base + 4) return stick + kDirections[n - base];
    if (n >= base + 5 && n < base + 13) return stick + "Button " + std::to_string(n - base - 4);
  }
  if (n >= 50 && n <= 58) return kGlobal[n - 50];
  if (n == 60) return "Mouse Wheel Up";
  if (n == 61) return "Mouse Wheel Down";
  return "<unknown>";
}

std::string OtherName(int32_t n) {
  static const char* const kBasic[] = {"Outside Room",   "Intersect Boundary", "Game Start", "Game End",
                                       "Room Start",     "Room End",           "No More Lives", "Animation End",
                                       "End Of Path",    "No More Health"};
  if (n >= 0 && n <= 9) return kBasic[n];
  if (n >= 10 && n <= 25) return "User Defined " + std::to_string(n - 10);
  if (n == 30) return "Close Button";
  if (n >= 40 && n <= 47) return "Outside View " + std::to_string(n - 40);
  if (n >= 50 && n <= 57) return "Boundary View " + std::to_string(n - 50);
  return "<unknown>";
}

std::string StepName(int32_t n) {
  switch (n) {
    case 0: return "";
    case 1: return "Begin";
    case 2: return "End";
    default: return "<unknown>";
  }
}

}  // namespace

std::string KeyName(int32_t key) {
  switch (key) {
    case 0: return "<no key>";
    case 1: return "<any key>";
    case 8: return "<Backspace>";
    case 9: return "<Tab>";
    case 13: return "<Enter>";
    case 16: return "<Shift>";
    case 17: return "<Ctrl>";
    case 18: return "<Alt>";
    case 27: return "<Escape>";
    case 32: return "<Space>";
    case 33: return "<Page Up>";
    case 34: return "<Page Down>";
    case 35: return "<End>";
    case 36: return "<Home>";
    case 37: return "<Left>";
    case 38: return "<Up>";
    case 39: return "<Right>";
    case 40: return "<Down>";
    case 45: return "<Insert>";
    case 46: return "<Delete>";
    case 106: return "Keypad *";
    case 107: return "Keypad +";
    case 109: return "Keypad -";
    case 110: return "Keypad .";
    case 111: return "Keypad /";
    default: break;
  }
  if ((key >= 48 && key <= 57) || (key >= 65 && key <= 90)) return std::string(1, char(key)) + "-key";
  if (key >= 96 && key <= 105) return "Keypad " + std::to_string(key - 96);
  if (key >= 112 && key <= 123) return "F" + std::to_string(key - 111);
  return std::string(1, char(key));
}

std::string EventName(const GameData& data, int32_t kind, int32_t number) {
  switch (kind) {
    case kEventCreate: return "Create Event";
    case kEventDestroy: return "Destroy Event";
    case kEventAlarm: return "Alarm Event for alarm " + std::to_string(number);
    case kEventStep: return StepName(number) + " Step Event";
    case kEventCollision: return "Collision Event with object " + data.objects.Name(number);
    case kEventKeyboard: return "Keyboard Event for " + KeyName(number) + " Key";
    case kEventMouse: return "Mouse Event for " + MouseName(number);
    case kEventOther: return "Other Event: " + OtherName(number);
    case kEventDraw: return "Draw Event";
    case kEventKeyPress: return "Key Press Event for " + KeyName(number) + " Key";
    case kEventKeyRelease: return "Key Release Event for " + KeyName(number) + " Key";
    case kEventTrigger: {
      const CTrigger* t = data.triggers.Get(number);
      return "Trigger Event: " + (t ? t->name : std::string("<Deleted>"));
    }
    default: return "<Unknown Event>";
  }
}

}  // namespace qv
