#pragma once
// What the system reports about the game window and its input devices, in the terms
// the games use: Windows virtual-key codes, single-byte text, window client pixels.
#include <cstdint>
#include <string>

namespace qv {

inline constexpr int32_t kJoystickAxisCount = 6;
inline constexpr int32_t kJoystickPovAxis = 6;
inline constexpr int32_t kJoystickCentre = 32767;
inline constexpr int32_t kJoystickPovCentred = 65535;
inline constexpr int32_t kJoystickMaxButtons = 32;

// The character a key types where text input types nothing (backspace, tab, enter,
// escape): its key-downs, auto-repeats included, deliver it. 0 for every other key.
inline char CharacterTypedByKey(int32_t key) {
  return key == 8 || key == 9 || key == 13 || key == 27 ? char(key) : 0;
}

enum class InputEventKind : uint8_t {
  kKeyDown,  // also every auto-repeat of a held key
  kKeyUp,
  kText,     // typed characters, Windows-1252 bytes, control characters included
  kMouseMove,
  kMouseDown,
  kMouseUp,
  kMouseWheel,
  kJoystickAxis,
  kJoystickButtonDown,
  kJoystickButtonUp,
  kFocusGained,
  kFocusLost,
  kCloseRequest,  // the window's close button; the window stays open
  kQuit,          // the system asks the program to end
};

struct InputEvent {
  InputEventKind kind = InputEventKind::kQuit;
  int32_t key = 0;         // virtual-key code, 1 to 255
  std::string text;
  int32_t x = 0, y = 0;    // mouse position in the client area
  int32_t button = 0;      // mouse: 1 left, 2 right, 3 middle; joystick: from 1
  int32_t wheel = 0;       // positive away from the user (up)
  int32_t joystick = 0;    // from 1, in the order the devices appeared
  int32_t axis = 0;        // 0 X, 1 Y, 2 Z, 3 rudder, 4 U, 5 V, 6 point of view
  int32_t value = 0;       // axis position, 0 to 65535, centre 32767; point of view in
                           // hundredths of degrees clockwise from forward, 65535 centred
  bool synthetic = false;  // made by the game itself (keyboard_key_press): never recorded

  static InputEvent Key(InputEventKind kind, int32_t key) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    return e;
  }
  static InputEvent Text(std::string bytes) {
    InputEvent e;
    e.kind = InputEventKind::kText;
    e.text = std::move(bytes);
    return e;
  }
  static InputEvent Mouse(InputEventKind kind, int32_t x, int32_t y, int32_t button = 0) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
  }
  static InputEvent Wheel(int32_t steps) {
    InputEvent e;
    e.kind = InputEventKind::kMouseWheel;
    e.wheel = steps;
    return e;
  }
  static InputEvent JoystickAxis(int32_t joystick, int32_t axis, int32_t value) {
    InputEvent e;
    e.kind = InputEventKind::kJoystickAxis;
    e.joystick = joystick;
    e.axis = axis;
    e.value = value;
    return e;
  }
  static InputEvent JoystickButton(InputEventKind kind, int32_t joystick, int32_t button) {
    InputEvent e;
    e.kind = kind;
    e.joystick = joystick;
    e.button = button;
    return e;
  }
  static InputEvent Of(InputEventKind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
  }
};

}  // namespace qv
