#pragma once
// Keyboard and mouse as the game sees them: held keys and buttons, and the pressed
// and released edges that last until the end of the step.
#include <array>
#include <cstdint>
#include <string>

namespace qv {

struct InputState {
  std::array<bool, 256> key_held{}, key_pressed{}, key_released{};
  std::array<uint8_t, 256> key_map = IdentityMap();
  int32_t keyboard_key = 0;
  int32_t keyboard_lastkey = 0;
  std::string keyboard_lastchar;
  std::string keyboard_string;

  std::array<bool, 4> mouse_held{}, mouse_pressed{}, mouse_released{};  // 1 left, 2 right, 3 middle
  int32_t mouse_button = 0;
  int32_t mouse_lastbutton = 0;
  bool wheel_up = false, wheel_down = false;

  void Clear() {
    keyboard_string.clear();
    keyboard_lastkey = keyboard_key = 0;
    keyboard_lastchar.clear();
    key_held.fill(false);
    key_pressed.fill(false);
    key_released.fill(false);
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
  }

 private:
  static std::array<uint8_t, 256> IdentityMap() {
    std::array<uint8_t, 256> map{};
    for (int i = 0; i < 256; ++i) map[size_t(i)] = uint8_t(i);
    return map;
  }
};

}  // namespace qv
