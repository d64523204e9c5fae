#pragma once
// Event kinds and the numbers within them, as object definitions store them. Everything
// that names an event (constants, the builder, messages, the main loop) uses these.
#include <cstdint>

namespace qv {

enum EventType : int32_t {
  kEventCreate = 0,
  kEventDestroy = 1,
  kEventAlarm = 2,
  kEventStep = 3,
  kEventCollision = 4,
  kEventKeyboard = 5,
  kEventMouse = 6,
  kEventOther = 7,
  kEventDraw = 8,
  kEventKeyPress = 9,
  kEventKeyRelease = 10,
  kEventTrigger = 11,
};
inline constexpr int32_t kEventTypeCount = 12;

// Key codes run 0..255; other numbers (object, trigger, alarm indices ...) up to this.
inline constexpr int32_t kMaxEventNumber = 100000;
bool ValidEventNumber(int32_t type, int32_t number);

inline constexpr int32_t kAlarmEventCount = 12;

enum StepEvent : int32_t { kStepNormal = 0, kStepBegin = 1, kStepEnd = 2 };

enum MouseEvent : int32_t {
  kMouseLeftButton = 0,
  kMouseRightButton = 1,
  kMouseMiddleButton = 2,
  kMouseNoButton = 3,
  kMouseLeftPressed = 4,
  kMouseRightPressed = 5,
  kMouseMiddlePressed = 6,
  kMouseLeftReleased = 7,
  kMouseRightReleased = 8,
  kMouseMiddleReleased = 9,
  kMouseEnter = 10,
  kMouseLeave = 11,
  kMouseGlobalPress = 12,
  kMouseGlobalRelease = 13,
  // Per joystick: left, right, up, down, then buttons 1..8 from the fifth number on.
  kMouseJoystick1Left = 16,
  kMouseJoystick1Button1 = 21,
  kMouseJoystick2Left = 31,
  kMouseJoystick2Button1 = 36,
  kMouseGlobalLeftButton = 50,  // then right, middle; pressed 53..55; released 56..58
  kMouseGlobalLeftPressed = 53,
  kMouseGlobalLeftReleased = 56,
  kMouseWheelUp = 60,
  kMouseWheelDown = 61,
};
inline constexpr int32_t kJoystickButtonCount = 8;

enum OtherEvent : int32_t {
  kOtherOutside = 0,
  kOtherBoundary = 1,
  kOtherGameStart = 2,
  kOtherGameEnd = 3,
  kOtherRoomStart = 4,
  kOtherRoomEnd = 5,
  kOtherNoMoreLives = 6,
  kOtherAnimationEnd = 7,
  kOtherEndOfPath = 8,
  kOtherNoMoreHealth = 9,
  kOtherUser0 = 10,  // user events 0..15
  kOtherCloseButton = 30,
  kOtherOutsideView0 = 40,   // views 0..7
  kOtherBoundaryView0 = 50,  // views 0..7
};
inline constexpr int32_t kUserEventCount = 16;
inline constexpr int32_t kViewEventCount = 8;

}  // namespace qv
