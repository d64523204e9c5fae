#pragma once
// Keyboard and mouse as the game sees them: held keys and buttons, and the pressed
// and released edges that last until the end of the step.
#include <array>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr int32_t kEscapeKey = 27;

struct InputState {
  std::array<bool, 256> key_held{}, key_pressed{}, key_released{};
  std::array<uint8_t, 256> key_map = IdentityMap();
  int32_t keyboard_key = 0;
  int32_t keyboard_lastkey = 0;
  std::string keyboard_lastchar;
  std::string keyboard_string;
  // Escape held because the close button stands for it; it is let go a step later.
  bool escape_from_close_button = false;

  std::array<bool, 4> mouse_held{}, mouse_pressed{}, mouse_released{};  // 1 left, 2 right, 3 middle
  int32_t mouse_button = 0;
  int32_t mouse_lastbutton = 0;
  bool wheel_up = false, wheel_down = false;
  // Where the mouse stage of this step and of the one before found the mouse, in the room.
  int32_t mouse_step_x = 0, mouse_step_y = 0;
  int32_t mouse_previous_x = 0, mouse_previous_y = 0;

  void Clear() {
    keyboard_string.clear();
    keyboard_lastkey = keyboard_key = 0;
    keyboard_lastchar.clear();
    key_held.fill(false);
    key_pressed.fill(false);
    key_released.fill(false);
    escape_from_close_button = false;
    mouse_lastbutton = mouse_button = 0;
    mouse_held.fill(false);
    mouse_pressed.fill(false);
    mouse_released.fill(false);
    wheel_up = wheel_down = false;
  }

  void EndStep() {
    key_pressed.fill(false);
    key_released.fill(false);
    mouse_pressed.fill(false);
    mouse_released.fill(false);
    wheel_up = wheel_down = false;
    if (escape_from_close_button) {
      escape_from_close_button = false;
      key_held[kEscapeKey] = false;
      key_released[kEscapeKey] = true;
      if (keyboard_key == kEscapeKey) keyboard_key = 0;
    }
  }

 private:
  static std::array<uint8_t, 256> IdentityMap() {
    std::array<uint8_t, 256> map{};
    for (int i = 0; i < 256; ++i) map[size_t(i)] = uint8_t(i);
    return map;
  }
};

}  // namespace qv
