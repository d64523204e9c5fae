#pragma once
// SDL's window and device events in the terms of the runner's input channel.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/input_event.h"
#include "platform/sdl/sdl_joysticks.h"

namespace qv {

// The Windows virtual-key code of a key as the game's window would have received it
// (letters follow the layout, the digit row never does); 0 when there is none.
int32_t VirtualKeyOf(const SDL_Keysym& key);

class SdlInput {
 public:
  SdlInput() = default;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  // Before SDL ends.
  void CloseJoysticks() { joysticks_.CloseAll(); }

  // What happens in this window (the loading window) is not the game's input.
  void IgnoreWindow(uint32_t window_id) { ignored_windows_.push_back(window_id); }
  // Appends what `e` means to the game; most events mean nothing. Joysticks are
  // opened as they appear and numbered from 1 in that order.
  void Translate(const SDL_Event& e, std::vector<InputEvent>& out);
  bool ReadJoystick(int32_t number, JoystickReading& reading) const { return joysticks_.Read(number, reading); }

 private:
  bool Ignored(uint32_t window_id) const;

  std::vector<uint32_t> ignored_windows_;
  SdlJoysticks joysticks_;
};

}  // namespace qv
