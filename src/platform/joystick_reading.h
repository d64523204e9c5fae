#pragma once
// One joystick as the games read it: what the device is and where its controls are, in
// the value ranges of the games' joystick functions.
#include <array>
#include <cstdint>
#include <string>

#include "platform/input_event.h"

namespace qv {

struct JoystickReading {
  std::string name;
  int32_t axis_count = 0;
  int32_t button_count = 0;
  bool has_pov = false;
  std::array<int32_t, kJoystickAxisCount> axes = {kJoystickCentre, kJoystickCentre, kJoystickCentre,
                                                  kJoystickCentre, kJoystickCentre, kJoystickCentre};
  uint32_t buttons = 0;  // bit b - 1 is button b
  int32_t pov = kJoystickPovCentred;
};

}  // namespace qv
