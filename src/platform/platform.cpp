/*
 * Default Platform behaviour for backends that do not override it. Posted input events wait in a
 * queue, and polling them updates focus, key and joystick state. Window and audio objects are made
 * on first use, and the dialog hooks show nothing. Track runs only from PollEvent, so
 * WindowActive, KeyDirect and ReadJoystick reflect an event once it is polled, not when it is
 * posted.
 */
#include "platform/platform.h"

#include <algorithm>

#include "platform/audio_device.h"
#include "platform/game_window.h"
#include "platform/virtual_game_window.h"
#include "platform/window_kit.h"

namespace qv {

Platform::Platform() = default;
Platform::~Platform() = default;

GameWindow& Platform::Window() {
  // Made on first call; every later call returns the same window.
  if (!default_window_) default_window_ = MakeVirtualGameWindow(nullptr);
  return *default_window_;
}

bool Platform::RunModal(KitWindow&) { return false; }
std::unique_ptr<KitPanel> Platform::OpenPanel(KitWindow&) { return nullptr; }
std::optional<std::string> Platform::NextAnswer() { return std::nullopt; }
void Platform::NoteDialog(const std::string&) {}

AudioDevice& Platform::Audio() {
  if (!default_audio_) default_audio_ = std::make_unique<ClockPulledAudio>(nullptr, true);
  return *default_audio_;
}

bool Platform::PollEvent(InputEvent& event) {
  if (events_.empty()) return false;
  event = std::move(events_.front());
  events_.pop_front();
  // Tracking after the event is removed keeps the state in step with exactly the events handed
  // out.
  Track(event);
  return true;
}

void Platform::Track(const InputEvent& e) {
  using K = InputEventKind;
  switch (e.kind) {
    case K::kFocusGained: window_active_ = true; return;
    case K::kFocusLost: window_active_ = false; return;
    case K::kKeyDown:
    case K::kKeyUp:
      // Key codes outside 0 to 255 are still delivered but not tracked, which keeps keys_down_ in
      // range.
      if (e.key >= 0 && e.key < 256) keys_down_[size_t(e.key)] = e.kind == K::kKeyDown;
      return;
    case K::kJoystickAxis:
    case K::kJoystickButtonDown:
    case K::kJoystickButtonUp: break;
    default: return;
  }
  if (e.joystick < 1 || e.joystick > 16) return;
  // The vector grows to the highest number seen. For example, a first event from joystick 3 makes
  // three slots; slots 1 and 2 stay nameless, so ReadJoystick refuses them.
  if (joysticks_.size() < size_t(e.joystick)) joysticks_.resize(size_t(e.joystick));
  JoystickReading& j = joysticks_[size_t(e.joystick - 1)];
  if (j.name.empty()) {  // known only from its events (scripted input): every control it could have
    j.name = "Virtual joystick";
    j.axis_count = kJoystickAxisCount;
    j.button_count = kJoystickMaxButtons;
    j.has_pov = true;
  }
  if (e.kind == K::kJoystickAxis) {
    // Values are clamped to 0..65535, so -5 is stored as 0. The pov axis also copies the clamped
    // value into pov.
    int32_t v = std::clamp(e.value, 0, 65535);
    if (e.axis >= 0 && e.axis < kJoystickAxisCount) j.axes[size_t(e.axis)] = v;
    if (e.axis == kJoystickPovAxis) j.pov = v;
    return;
  }
  if (e.button < 1 || e.button > kJoystickMaxButtons) return;
  // Button n sets bit n-1, so button 1 is bit 0.
  uint32_t bit = uint32_t(1) << (e.button - 1);
  if (e.kind == K::kJoystickButtonDown) j.buttons |= bit;
  else j.buttons &= ~bit;
}

bool Platform::KeyDirect(int32_t key) { return key >= 0 && key < 256 && keys_down_[size_t(key)]; }

bool Platform::ReadJoystick(int32_t number, JoystickReading& reading) {
  // A slot counts only once it has a name, which Track gives it on that joystick's first event.
  if (number < 1 || size_t(number) > joysticks_.size() || joysticks_[size_t(number - 1)].name.empty()) return false;
  reading = joysticks_[size_t(number - 1)];
  return true;
}

}  // namespace qv
