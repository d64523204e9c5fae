/*
 * Turns event kinds and numbers into the text that error messages and the debug window show.
 * EventName switches on the kind and hands the number to a helper for that kind. KeyName handles
 * the keyboard kinds, MouseName and OtherName handle ranges of numbered sub-events, and StepName
 * handles the step variants. Collision objects and triggers are named from the game data. Each
 * helper tests the number against its ranges in order, so any value gives some string, falling
 * back to "<unknown>" or, for keys, a bare character.
 */
#include "runtime/event_names.h"

#include <array>

#include "resources/game_data.h"

namespace qv {

namespace {

// Tests the number against the button, joystick, global and wheel ranges in turn; a number in none
// of them gives "<unknown>".
std::string MouseName(int32_t n) {
  static const char* const kBasic[] = {"Left Button",    "Right Button",   "Middle Button",   "No Button",
                                       "Left Pressed",   "Right Pressed",  "Middle Pressed",  "Left Released",
                                       "Right Released", "Middle Released", "Mouse Enter",    "Mouse Leave"};
  static const char* const kGlobal[] = {"Glob Left Button",    "Glob Right Button",   "Glob Middle Button",
                                        "Glob Left Pressed",   "Glob Right Pressed",  "Glob Middle Pressed",
                                        "Glob Left Released",  "Glob Right Released", "Glob Middle Released"};
  static const char* const kDirections[] = {"Left", "Right", "Up", "Down"};
  // The basic buttons are indexed by the number itself, so kBasic follows the order of the
  // constants from kMouseLeftButton to kMouseLeave.
  if (n >= kMouseLeftButton && n <= kMouseLeave) return kBasic[n];
  // Both joysticks share one layout: four directions from their Left constant, then
  // kJoystickButtonCount buttons numbered from 1, so kMouseJoystick2Button1 + 2 reads "Joystick 2
  // Button 3".
  for (int j = 1; j <= 2; ++j) {
    int32_t left = j == 1 ? kMouseJoystick1Left : kMouseJoystick2Left;
    int32_t button1 = j == 1 ? kMouseJoystick1Button1 : kMouseJoystick2Button1;
    std::string stick = "Joystick " + std::to_string(j) + " ";
    if (n >= left && n < left + 4) return stick + kDirections[n - left];
    if (n >= button1 && n < button1 + kJoystickButtonCount) return stick + "Button " + std::to_string(n - button1 + 1);
  }
  // The range ends two past Glob Left Released, so the right and middle released entries of
  // kGlobal are reached too.
  if (n >= kMouseGlobalLeftButton && n <= kMouseGlobalLeftReleased + 2) return kGlobal[n - kMouseGlobalLeftButton];
  if (n == kMouseWheelUp) return "Mouse Wheel Up";
  if (n == kMouseWheelDown) return "Mouse Wheel Down";
  return "<unknown>";
}

std::string OtherName(int32_t n) {
  static const char* const kBasic[] = {"Outside Room",   "Intersect Boundary", "Game Start", "Game End",
                                       "Room Start",     "Room End",           "No More Lives", "Animation End",
                                       "End Of Path",    "No More Health"};
  // Numbers up to kOtherNoMoreHealth index kBasic directly. User and per-view events append their
  // offset from the start of their range, so kOtherUser0 + 3 gives "User Defined 3".
  if (n >= kOtherOutside && n <= kOtherNoMoreHealth) return kBasic[n];
  if (n >= kOtherUser0 && n < kOtherUser0 + kUserEventCount) return "User Defined " + std::to_string(n - kOtherUser0);
  if (n == kOtherCloseButton) return "Close Button";
  if (n >= kOtherOutsideView0 && n < kOtherOutsideView0 + kViewEventCount)
    return "Outside View " + std::to_string(n - kOtherOutsideView0);
  if (n >= kOtherBoundaryView0 && n < kOtherBoundaryView0 + kViewEventCount)
    return "Boundary View " + std::to_string(n - kOtherBoundaryView0);
  return "<unknown>";
}

std::string StepName(int32_t n) {
  switch (n) {
    case kStepNormal: return "";
    case kStepBegin: return "Begin";
    case kStepEnd: return "End";
    default: return "<unknown>";
  }
}

}  // namespace

// Named keys come first. Digits and letters use their own character, 96 to 105 are the keypad
// digits (99 gives "Keypad 3") and 112 to 123 are function keys (112 gives "F1"). Any other code
// is shown as the single character it converts to.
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
    // The normal step has an empty prefix; Begin gives "Begin Step Event".
    case kEventStep: return StepName(number) + " Step Event";
    case kEventCollision: return "Collision Event with object " + data.objects.Name(number);
    case kEventKeyboard: return "Keyboard Event for " + KeyName(number) + " Key";
    case kEventMouse: return "Mouse Event for " + MouseName(number);
    case kEventOther: return "Other Event: " + OtherName(number);
    case kEventDraw: return "Draw Event";
    case kEventKeyPress: return "Key Press Event for " + KeyName(number) + " Key";
    case kEventKeyRelease: return "Key Release Event for " + KeyName(number) + " Key";
    case kEventTrigger: {
      // A trigger number with no record left reads "<Deleted>" rather than failing.
      const CTrigger* t = data.triggers.Get(number);
      return "Trigger Event: " + (t ? t->name : std::string("<Deleted>"));
    }
    default: return "<Unknown Event>";
  }
}

}  // namespace qv
