/*
 * Keeps SDL joysticks and game controllers in numbered slots and reports their state in the games'
 * value ranges. Added opens a device into the first empty slot or a new one. Removed closes it and
 * empties the slot, so other numbers stay put. Changed reads the device, appends an event for each
 * axis, point of view or button that differs from the stored reading, then stores the new one.
 * Controllers are read through ReadPad's fixed layout, other devices through ReadStick with their
 * own counts; Read gives live state without touching the stored reading.
 */
#include "platform/sdl/sdl_joysticks.h"

#include <algorithm>

namespace qv {

namespace {

// SDL's axes run from -32768 to 32767; the games' from 0 to 65534 with the centre at 32767.
int32_t GameAxis(int32_t sdl_value) { return std::clamp(sdl_value + kJoystickCentre, 0, 2 * kJoystickCentre); }

// Hundredths of degrees clockwise from forward, as a point-of-view control reports.
int32_t PovOf(bool up, bool right, bool down, bool left) {
  // Opposite directions cancel, so up with down gives dy 0. Up and right give dy 1 and dx 1, which
  // is row 2, column 2: 4500. Nothing held gives the centred value.
  int32_t dx = int32_t(right) - int32_t(left), dy = int32_t(up) - int32_t(down);
  constexpr int32_t kByDirection[3][3] = {// [dy + 1][dx + 1]
                                          {22500, 18000, 13500},
                                          {27000, kJoystickPovCentred, 9000},
                                          {31500, 0, 4500}};
  return kByDirection[dy + 1][dx + 1];
}

// Bit b of a pad reading is kPadButtons[b], which Changed reports as button b + 1: A is button 1
// and the right-stick click is button 10.
constexpr SDL_GameControllerButton kPadButtons[] = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,         SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,     SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};

JoystickReading ReadPad(SDL_GameController* pad) {
  JoystickReading r;
  const char* name = SDL_GameControllerName(pad);
  r.name = name ? name : "";
  // A pad's counts are fixed whatever the device has, so every pad reads with the same layout.
  r.axis_count = 5;
  r.button_count = int32_t(std::size(kPadButtons));
  r.has_pov = true;
  // GameAxis adds the centre and clamps: -32768 gives 0, 0 gives 32767, and 32767 gives 65534.
  auto axis = [&](SDL_GameControllerAxis a) { return int32_t(SDL_GameControllerGetAxis(pad, a)); };
  r.axes[0] = GameAxis(axis(SDL_CONTROLLER_AXIS_LEFTX));
  r.axes[1] = GameAxis(axis(SDL_CONTROLLER_AXIS_LEFTY));
  // One axis for both triggers: the left pulls it up, the right down.
  r.axes[2] = GameAxis(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) - axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  r.axes[3] = GameAxis(axis(SDL_CONTROLLER_AXIS_RIGHTY));
  r.axes[4] = GameAxis(axis(SDL_CONTROLLER_AXIS_RIGHTX));
  for (size_t b = 0; b < std::size(kPadButtons); ++b)
    if (SDL_GameControllerGetButton(pad, kPadButtons[b])) r.buttons |= uint32_t(1) << b;
  auto held = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
  r.pov = PovOf(held(SDL_CONTROLLER_BUTTON_DPAD_UP), held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                held(SDL_CONTROLLER_BUTTON_DPAD_DOWN), held(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
  return r;
}

JoystickReading ReadStick(SDL_Joystick* j) {
  JoystickReading r;
  const char* name = SDL_JoystickName(j);
  r.name = name ? name : "";
  // Counts above what a reading holds are cut to its capacity, and the extra axes and buttons are
  // never read. Only the first hat serves as the point of view.
  r.axis_count = std::clamp(SDL_JoystickNumAxes(j), 0, kJoystickAxisCount);
  r.button_count = std::clamp(SDL_JoystickNumButtons(j), 0, kJoystickMaxButtons);
  r.has_pov = SDL_JoystickNumHats(j) > 0;
  for (int32_t a = 0; a < r.axis_count; ++a) r.axes[size_t(a)] = GameAxis(SDL_JoystickGetAxis(j, a));
  for (int32_t b = 0; b < r.button_count; ++b)
    if (SDL_JoystickGetButton(j, b)) r.buttons |= uint32_t(1) << b;
  if (r.has_pov) {
    Uint8 hat = SDL_JoystickGetHat(j, 0);
    r.pov = PovOf((hat & SDL_HAT_UP) != 0, (hat & SDL_HAT_RIGHT) != 0, (hat & SDL_HAT_DOWN) != 0,
                  (hat & SDL_HAT_LEFT) != 0);
  }
  return r;
}

}  // namespace

void SdlJoysticks::CloseAll() {
  for (Device& d : devices_) {
    // Closing a controller also takes its joystick, which the slot does not own, so each slot gets
    // one close.
    if (d.pad) SDL_GameControllerClose(d.pad);
    else if (d.joystick) SDL_JoystickClose(d.joystick);
  }
  // Numbering starts again from 1 after this.
  devices_.clear();
}

void SdlJoysticks::Added(int device_index, std::vector<InputEvent>& out) {
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  if (Find(id, nullptr)) return;  // a controller announces itself twice
  Device d;
  // Devices SDL recognises as controllers open as pads. Others, or a controller that fails to
  // open, fall back to a raw joystick; if that fails too, the device gets no slot.
  if (SDL_IsGameController(device_index)) d.pad = SDL_GameControllerOpen(device_index);
  d.joystick = d.pad ? SDL_GameControllerGetJoystick(d.pad) : SDL_JoystickOpen(device_index);
  if (!d.joystick) return;
  // The first empty slot is reused, so a device plugged in after number 2 was unplugged becomes
  // number 2; otherwise it takes the next number.
  auto free_slot = std::find_if(devices_.begin(), devices_.end(), [](const Device& s) { return !s.joystick; });
  if (free_slot != devices_.end()) *free_slot = d;
  else devices_.push_back(d);
  // The new slot's stored reading is default, so this appends the starting positions wherever they
  // differ from it.
  Changed(SDL_JoystickInstanceID(d.joystick), out);
}

void SdlJoysticks::Removed(SDL_JoystickID id) {
  Device* d = Find(id, nullptr);
  if (!d) return;
  // The slot is emptied, not erased, so later devices keep their numbers.
  if (d->pad) SDL_GameControllerClose(d->pad);
  else SDL_JoystickClose(d->joystick);
  *d = Device{};
}

void SdlJoysticks::Changed(SDL_JoystickID id, std::vector<InputEvent>& out) {
  int32_t number = 0;
  Device* d = Find(id, &number);
  if (!d) return;
  JoystickReading now = ReadDevice(*d);
  JoystickReading& was = d->reported;
  // Every one of the kJoystickAxisCount axes is compared, not just axis_count; the point of view
  // goes out as an axis event on kJoystickPovAxis.
  for (int32_t a = 0; a < kJoystickAxisCount; ++a)
    if (now.axes[size_t(a)] != was.axes[size_t(a)]) out.push_back(InputEvent::JoystickAxis(number, a, now.axes[size_t(a)]));
  if (now.pov != was.pov) out.push_back(InputEvent::JoystickAxis(number, kJoystickPovAxis, now.pov));
  for (int32_t b = 0; b < kJoystickMaxButtons; ++b) {
    uint32_t bit = uint32_t(1) << b;
    if ((now.buttons & bit) == (was.buttons & bit)) continue;
    auto kind = now.buttons & bit ? InputEventKind::kJoystickButtonDown : InputEventKind::kJoystickButtonUp;
    // Button numbers are 1-based: bit 0 is button 1.
    out.push_back(InputEvent::JoystickButton(kind, number, b + 1));
  }
  was = now;
}

bool SdlJoysticks::Read(int32_t number, JoystickReading& reading) const {
  // The number is 1-based. Out-of-range numbers and empty slots give false and leave reading
  // untouched; the state is read live, not taken from the stored reading.
  if (number < 1 || size_t(number) > devices_.size() || !devices_[size_t(number - 1)].joystick) return false;
  reading = ReadDevice(devices_[size_t(number - 1)]);
  return true;
}

SdlJoysticks::Device* SdlJoysticks::Find(SDL_JoystickID id, int32_t* number) {
  for (size_t i = 0; i < devices_.size(); ++i) {
    // Empty slots are skipped; number, when given, receives the slot's 1-based number.
    if (!devices_[i].joystick || SDL_JoystickInstanceID(devices_[i].joystick) != id) continue;
    if (number) *number = int32_t(i) + 1;
    return &devices_[i];
  }
  return nullptr;
}

JoystickReading SdlJoysticks::ReadDevice(const Device& d) { return d.pad ? ReadPad(d.pad) : ReadStick(d.joystick); }

}  // namespace qv
