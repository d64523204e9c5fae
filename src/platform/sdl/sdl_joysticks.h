#pragma once
// Joysticks and game controllers, numbered from 1 in the order they appeared, read in
// the value ranges of the games' joystick functions. A game controller reads as the
// classic pad layout: left stick X/Y, triggers on Z, right stick on rudder (Y) and U (X),
// ten buttons and the directional pad as the point of view.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/input_event.h"
#include "platform/joystick_reading.h"

namespace qv {

class SdlJoysticks {
 public:
  SdlJoysticks() = default;
  SdlJoysticks(const SdlJoysticks&) = delete;
  SdlJoysticks& operator=(const SdlJoysticks&) = delete;
  ~SdlJoysticks() { CloseAll(); }
  void CloseAll();

  // SDL's device events; `Changed` appends an event for every control of the device
  // that moved since the last call (the first call reports where they start).
  void Added(int device_index, std::vector<InputEvent>& out);
  void Removed(SDL_JoystickID id);
  void Changed(SDL_JoystickID id, std::vector<InputEvent>& out);
  bool Read(int32_t number, JoystickReading& reading) const;

 private:
  struct Device {
    SDL_Joystick* joystick = nullptr;  // owned unless `pad` is set
    SDL_GameController* pad = nullptr;
    JoystickReading reported;  // as the events last told it
  };
  Device* Find(SDL_JoystickID id, int32_t* number);
  static JoystickReading ReadDevice(const Device& d);

  std::vector<Device> devices_;  // slot + 1 is the number; an empty slot is unplugged
};

}  // namespace qv
