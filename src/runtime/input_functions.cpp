// The keyboard and mouse functions, and the waits for input.
#include <array>

#include "platform/platform.h"
#include "runtime/input_events.h"
#include "runtime/input_functions.h"
#include "runtime/runtime_call.h"

namespace qv {

namespace {

// Key 0 asks whether no key is set and key 1 whether any key is, so real key codes start at 2.
constexpr int32_t kNoKey = 0, kAnyKey = 1;
// For buttons, -1 asks for any button and 0 for none. Buttons are 1 to 3, and index 0 is unused.
constexpr int32_t kAnyButton = -1, kNoButton = 0;
constexpr int32_t kNumLockKey = 144;
// A wait sleeps this long between looks at the queue.
constexpr int64_t kWaitSliceMicros = 50000;

bool Any(const std::array<bool, 256>& keys) {
  for (bool k : keys)
    if (k) return true;
  return false;
}

bool CheckKeys(const std::array<bool, 256>& keys, int32_t key) {
  if (key == kNoKey) return !Any(keys);
  if (key == kAnyKey) return Any(keys);
  // Codes outside 2 to 255 always read as false.
  return key >= 2 && key < 256 && keys[size_t(key)];
}

bool CheckButtons(const std::array<bool, 4>& buttons, int32_t b) {
  bool any = buttons[1] || buttons[2] || buttons[3];
  if (b == kAnyButton) return any;
  if (b == kNoButton) return !any;
  return b >= 1 && b <= 3 && buttons[size_t(b)];
}

// kKeys points at one of the InputState flag arrays, so one function serves held, pressed and
// released. The table below picks the member.
template <auto kKeys>
void KeyboardCheck(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { rc.Return(CheckKeys(rc.game.runtime.input.*kKeys, rc.ClampedInt(0))); });
}

template <auto kButtons>
void MouseCheck(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { rc.Return(CheckButtons(rc.game.runtime.input.*kButtons, rc.ClampedInt(0))); });
}

// Waits, letting the window's messages run, until `done`. A run without a window has
// nobody to wait for: there the input script's next step comes at once, and without
// one the wait ends.
template <class Done>
void WaitForInput(Game& game, Done done) {
  // Messages are handled before the first test, so input that is already queued can end the wait
  // at once.
  ProcessWindowMessages(game);
  while (!done()) {
    const int32_t change = game.runtime.pending_change;
    // A requested end or error end stops the wait even though done never held.
    if (change == kEndGame || change == kErrorEnd) return;
    game.platform.SleepMicros(kWaitSliceMicros);
    // Without a window, the wait goes on only while the input relay gives another step. With no
    // relay, it ends at once.
    if (game.platform.IsHeadless() && !(game.input_relay && game.input_relay->WhileWaiting(game.platform))) return;
    ProcessWindowMessages(game);
  }
}

void KeyboardCheckDirect(CallContext& call) {
  // Asks the platform about the key at this moment, bypassing the key map and the step's flags.
  WithRuntime(call, [](RuntimeCall& rc) { rc.Return(rc.game.platform.KeyDirect(rc.ClampedInt(0))); });
}

void KeyboardSetMap(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    int32_t from = rc.ClampedInt(0), to = rc.ClampedInt(1);
    // If either code is outside 0 to 255, nothing changes.
    if (from >= 0 && from < 256 && to >= 0 && to < 256) rc.game.runtime.input.key_map[size_t(from)] = uint8_t(to);
  });
}

void KeyboardGetMap(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    int32_t key = rc.ClampedInt(0);
    // A key outside the map's range is returned unchanged.
    rc.Return(key >= 0 && key < 256 ? rc.game.runtime.input.key_map[size_t(key)] : key);
  });
}

void KeyboardUnsetMap(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // Sets every key back to mapping to itself.
    for (size_t k = 0; k < 256; ++k) rc.game.runtime.input.key_map[k] = uint8_t(k);
  });
}

// On, and the key itself not held down.
void KeyboardGetNumlock(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    rc.Return(rc.game.platform.NumLock() && !rc.game.platform.KeyDirect(kNumLockKey));
  });
}

// A key made by the game goes to the runner's own queue, never to the system.
void PostSyntheticKey(Platform& platform, InputEventKind kind, int32_t key) {
  InputEvent e = InputEvent::Key(kind, key);
  e.synthetic = true;
  platform.PostEvent(e);
  // Only a press can type a character, and only when CharacterTypedByKey gives one. That character
  // follows as a text event, so the typed string gets it too.
  char typed = kind == InputEventKind::kKeyDown ? CharacterTypedByKey(key) : 0;
  if (!typed) return;
  InputEvent text = InputEvent::Text(std::string(1, typed));
  text.synthetic = true;
  platform.PostEvent(text);
}

void KeyboardSetNumlock(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    Platform& platform = rc.game.platform;
    bool on = rc.Truth(0);
    // Nothing is changed or posted when the lock is already in the wanted state.
    if (platform.NumLock() == on) return;
    platform.SetNumLock(on);
    // A press and then a release follow the change, so the key events see the key go down and come
    // up.
    PostSyntheticKey(platform, InputEventKind::kKeyDown, kNumLockKey);
    PostSyntheticKey(platform, InputEventKind::kKeyUp, kNumLockKey);
  });
}

template <InputEventKind kKind>
void KeyboardKeySynthesize(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    int32_t key = rc.ClampedInt(0);
    // Codes outside 0 to 255 post nothing.
    if (key >= 0 && key < 256) PostSyntheticKey(rc.game.platform, kKind, key);
  });
}

void KeyboardClear(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // Queued events are applied first, so a press that is already waiting cannot set the key again
    // after it is cleared.
    ProcessWindowMessages(rc.game);
    int32_t key = rc.ClampedInt(0);
    if (key < 0 || key >= 256) return;
    InputState& in = rc.game.runtime.input;
    in.key_held[size_t(key)] = in.key_pressed[size_t(key)] = in.key_released[size_t(key)] = false;
  });
}

void KeyboardWait(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    InputState& in = rc.game.runtime.input;
    // Resetting the last key means only a key that arrives during the wait can end it.
    in.keyboard_lastkey = 0;
    WaitForInput(rc.game, [&] { return in.keyboard_lastkey != 0; });
  });
}

void MouseWheelUp(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { rc.Return(rc.game.runtime.input.wheel_up); });
}

void MouseWheelDown(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { rc.Return(rc.game.runtime.input.wheel_down); });
}

void MouseClear(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // As in keyboard_clear, the queue is emptied before the button's flags are cleared.
    ProcessWindowMessages(rc.game);
    int32_t b = rc.ClampedInt(0);
    if (b < 1 || b > 3) return;
    InputState& in = rc.game.runtime.input;
    in.mouse_held[size_t(b)] = in.mouse_pressed[size_t(b)] = in.mouse_released[size_t(b)] = false;
  });
}

void MouseWait(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    InputState& in = rc.game.runtime.input;
    // This is cleared so that only a button pressed during the wait can end it.
    in.mouse_lastbutton = 0;
    WaitForInput(rc.game, [&] { return in.mouse_lastbutton != 0; });
  });
}

void IoClear(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    ProcessWindowMessages(rc.game);
    // Queued events are applied first, and then the whole input state is cleared.
    rc.game.runtime.input.Clear();
  });
}

void IoHandle(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { ProcessWindowMessages(rc.game); });
}

// Each entry gives the script name, the number of arguments and the handler.
constexpr FunctionSpec kInputFunctions[] = {
    {"keyboard_check", 1, KeyboardCheck<&InputState::key_held>},
    {"keyboard_check_pressed", 1, KeyboardCheck<&InputState::key_pressed>},
    {"keyboard_check_released", 1, KeyboardCheck<&InputState::key_released>},
    {"keyboard_check_direct", 1, KeyboardCheckDirect},
    {"keyboard_set_map", 2, KeyboardSetMap},
    {"keyboard_get_map", 1, KeyboardGetMap},
    {"keyboard_unset_map", 0, KeyboardUnsetMap},
    {"keyboard_get_numlock", 0, KeyboardGetNumlock},
    {"keyboard_set_numlock", 1, KeyboardSetNumlock},
    {"keyboard_key_press", 1, KeyboardKeySynthesize<InputEventKind::kKeyDown>},
    {"keyboard_key_release", 1, KeyboardKeySynthesize<InputEventKind::kKeyUp>},
    {"keyboard_clear", 1, KeyboardClear},
    {"keyboard_wait", 0, KeyboardWait},
    {"mouse_check_button", 1, MouseCheck<&InputState::mouse_held>},
    {"mouse_check_button_pressed", 1, MouseCheck<&InputState::mouse_pressed>},
    {"mouse_check_button_released", 1, MouseCheck<&InputState::mouse_released>},
    {"mouse_wheel_up", 0, MouseWheelUp},
    {"mouse_wheel_down", 0, MouseWheelDown},
    {"mouse_clear", 1, MouseClear},
    {"mouse_wait", 0, MouseWait},
    {"io_clear", 0, IoClear},
    {"io_handle", 0, IoHandle},
    // The drag-and-drop question on the mouse asks what mouse_check_button asks.
    {"action_if_mouse", 1, MouseCheck<&InputState::mouse_held>},
};

}  // namespace

void RegisterInputFunctions(FunctionRegistry& registry) { registry.RegisterTable(kInputFunctions); }

}  // namespace qv
