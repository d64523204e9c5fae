/*
 * Runs the step's input events: keyboard, key-press and key-release events for each key whose
 * flags are set, the joystick direction and button events, then the mouse events. Every stage
 * hands an event kind and number to RunIndexedEvents: the on-all filter accepts every instance,
 * while the under-mouse filter accepts only instances whose pixels contain the point MouseEvents
 * captured for this step. The key and joystick loops check ChangePending and stop once a change is
 * requested. Each MouseEvents call moves the captured point into the previous slot, and enter and
 * leave events compare against it.
 */
#include "runtime/input_stage.h"

#include <array>
#include <cstdint>

#include "platform/platform.h"
#include "runtime/collision_tests.h"
#include "runtime/events.h"
#include "runtime/game.h"
#include "runtime/indexed_events.h"

namespace qv {

namespace {

// The precise shape test of collisions: the mouse is over the pixels, not the box.
bool UnderPoint(const Game& game, const CInstance& inst, int32_t x, int32_t y) {
  return ContainsPoint(game.data, inst, x, y, true);
}

// For each object with the event, its unmarked instances in object-list order, until a
// change is requested.
void RunOnAll(Game& game, int32_t kind, int32_t number) {
  RunIndexedEvents<Lookahead::kEventRuns>(game, kind, number, [](CInstance*) { return true; });
}

// Tests against the point captured at the start of MouseEvents, not the live rt.mouse_x/y, so
// every instance in the pass meets the same point.
void RunUnderMouse(Game& game, int32_t number) {
  const InputState& in = game.runtime.input;
  RunIndexedEvents(game, kEventMouse, number, [&](CInstance* inst) {
    return UnderPoint(game, *inst, in.mouse_step_x, in.mouse_step_y);
  });
}

// One kind of key event over the keys whose flags say so, then the no-key or any-key event.
template <class Down>
void KeyEvents(Game& game, int32_t kind, Down down) {
  bool some_key = false;
  // Keys below 8 are never visited, so event numbers 0 and 1 are left for the no-key and any-key
  // events. Example: only key 65 down runs event 65, then event 1.
  for (int32_t k = 8; k < 256; ++k) {
    // Returning here also skips the closing no-key or any-key event.
    if (game.runtime.ChangePending()) return;
    if (!down(size_t(k))) continue;
    some_key = true;
    RunOnAll(game, kind, k);
  }
  RunOnAll(game, kind, some_key ? 1 : 0);
}

// Joystick directions beyond these raw positions, and buttons 1 to 8, raise events.
constexpr int32_t kLowPosition = 20000;
// Example: x = 10000 runs left_event + 0; y = 50000 runs left_event + 3, following the order of
// `directions`.
constexpr int32_t kHighPosition = 44000;

void JoystickEventsOf(Game& game, const JoystickReading& j, int32_t left_event) {
  const int32_t x = j.axes[0], y = j.axes[1];
  const bool directions[4] = {x < kLowPosition, x > kHighPosition, y < kLowPosition, y > kHighPosition};
  for (int32_t d = 0; d < 4; ++d)
    if (directions[d]) RunOnAll(game, kEventMouse, left_event + d);
  // Each joystick's button events sit at the same distance from its own left event as joystick 1's
  // do. Bit b is button b + 1: buttons = 0b101 runs first_button_event and first_button_event + 2.
  const int32_t first_button_event = left_event + (kMouseJoystick1Button1 - kMouseJoystick1Left);
  for (int32_t b = 0; b < kJoystickButtonCount; ++b)
    if (j.buttons & (uint32_t(1) << b)) RunOnAll(game, kEventMouse, first_button_event + b);
}

}  // namespace

// A key counts as down for the keyboard event when it is held or pressed this step. Once a change
// is pending, each later KeyEvents call returns at its first key without running anything.
void KeyboardEvents(Game& game) {
  InputState& in = game.runtime.input;
  KeyEvents(game, kEventKeyboard, [&](size_t k) { return in.key_held[k] || in.key_pressed[k]; });
  KeyEvents(game, kEventKeyPress, [&](size_t k) { return in.key_pressed[k]; });
  KeyEvents(game, kEventKeyRelease, [&](size_t k) { return in.key_released[k]; });
}

void JoystickEvents(Game& game) {
  const int32_t left_events[2] = {kMouseJoystick1Left, kMouseJoystick2Left};
  for (int32_t number = 1; number <= 2; ++number) {
    JoystickReading j;
    if (game.runtime.ChangePending()) return;
    // A joystick that ReadJoystick cannot read raises no events.
    if (game.platform.ReadJoystick(number, j)) JoystickEventsOf(game, j, left_events[number - 1]);
  }
}

void MouseEvents(Game& game) {
  GameRuntime& rt = game.runtime;
  InputState& in = rt.input;
  in.mouse_previous_x = in.mouse_step_x;
  in.mouse_previous_y = in.mouse_step_y;
  in.mouse_step_x = rt.mouse_x;
  in.mouse_step_y = rt.mouse_y;
  bool some_button = false;
  // For each held or pressed button, the under-mouse button event runs first, then the global one.
  // Only when no button is down does the no-button event run.
  for (int32_t b = 1; b <= 3; ++b) {
    if (!in.mouse_held[size_t(b)] && !in.mouse_pressed[size_t(b)]) continue;
    some_button = true;
    RunUnderMouse(game, kMouseLeftButton + b - 1);
    RunOnAll(game, kEventMouse, kMouseGlobalLeftButton + b - 1);
  }
  if (!some_button) RunUnderMouse(game, kMouseNoButton);
  for (int32_t b = 1; b <= 3; ++b) {
    if (!in.mouse_pressed[size_t(b)]) continue;
    RunUnderMouse(game, kMouseLeftPressed + b - 1);
    // The general global-press event runs once per pressed button, so two buttons pressed in one
    // step run it twice.
    RunOnAll(game, kEventMouse, kMouseGlobalPress);
    RunOnAll(game, kEventMouse, kMouseGlobalLeftPressed + b - 1);
  }
  for (int32_t b = 1; b <= 3; ++b) {
    if (!in.mouse_released[size_t(b)]) continue;
    RunUnderMouse(game, kMouseLeftReleased + b - 1);
    RunOnAll(game, kEventMouse, kMouseGlobalRelease);
    RunOnAll(game, kEventMouse, kMouseGlobalLeftReleased + b - 1);
  }
  // Both points are tested against the instance as it stands now. An instance that moves under a
  // still mouse therefore raises neither event, since now equals before.
  auto crossing = [&](int32_t number, bool entering) {
    RunIndexedEvents(game, kEventMouse, number, [&](CInstance* inst) {
      bool now = UnderPoint(game, *inst, in.mouse_step_x, in.mouse_step_y);
      bool before = UnderPoint(game, *inst, in.mouse_previous_x, in.mouse_previous_y);
      return entering ? now && !before : before && !now;
    });
  };
  crossing(kMouseEnter, true);
  crossing(kMouseLeave, false);
  // The wheel flags are cleared by InputState::EndStep, so they raise events for a single step.
  if (in.wheel_up) RunOnAll(game, kEventMouse, kMouseWheelUp);
  if (in.wheel_down) RunOnAll(game, kEventMouse, kMouseWheelDown);
}

}  // namespace qv
