/*
 * Turns the platform's queued events into the runtime's input state. Keys pass through the key map
 * into held, pressed and released flags, text goes into the typed string, and mouse buttons 1 to 3
 * and the wheel set their own flags. ProcessWindowMessages drains the queue and shows each event
 * to the input relay first. It sends close and quit requests to the game, then updates the mouse.
 */
#include "runtime/input_events.h"

#include "platform/platform.h"
#include "runtime/events.h"
#include "runtime/game.h"

namespace qv {

namespace {

constexpr size_t kTypedCharactersKept = 1024;

void KeyDown(InputState& in, int32_t key) {
  if (key < 0 || key > 255) return;
  // The key map turns the platform's code into the key the game sees, and every flag uses the
  // mapped key.
  size_t k = in.key_map[size_t(key)];
  in.keyboard_lastkey = in.keyboard_key = int32_t(k);
  // An auto-repeat of a held key is no new press.
  if (!in.key_held[k]) in.key_pressed[k] = true;
  in.key_held[k] = true;
}

void KeyUp(InputState& in, int32_t key) {
  if (key < 0 || key > 255) return;
  size_t k = in.key_map[size_t(key)];
  // keyboard_key drops to 0 only when the released key is the one it shows.
  if (int32_t(k) == in.keyboard_key) in.keyboard_key = 0;
  in.key_held[k] = false;
  in.key_released[k] = true;
}

void Typed(InputState& in, unsigned char c) {
  // The last character changes even for backspace and for control characters that the string
  // ignores.
  in.keyboard_lastchar = std::string(1, char(c));
  std::string& typed = in.keyboard_string;
  // The string is trimmed before and after adding, so it keeps at most 1024 characters. At 1024,
  // one more character makes 1025, and the first is dropped.
  if (typed.size() > kTypedCharactersKept) typed.erase(0, typed.size() - kTypedCharactersKept);
  // Code 8 removes the last character; other codes below 32 are dropped.
  if (c == 8) {
    if (!typed.empty()) typed.pop_back();
  } else if (c >= 32) {
    typed += char(c);
    if (typed.size() > kTypedCharactersKept) typed.erase(0, typed.size() - kTypedCharactersKept);
  }
}

void MouseDown(InputState& in, int32_t b) {
  if (b < 1 || b > 3) return;
  in.mouse_lastbutton = in.mouse_button = b;
  in.mouse_held[size_t(b)] = true;
  in.mouse_pressed[size_t(b)] = true;
}

void MouseUp(InputState& in, int32_t b) {
  if (b < 1 || b > 3) return;
  // Any release clears mouse_button, even while another button is held, while mouse_lastbutton
  // keeps its value.
  in.mouse_button = 0;
  in.mouse_held[size_t(b)] = false;
  in.mouse_released[size_t(b)] = true;
}

// The window never closes by itself: the button is either Escape or the game's event.
// As Escape it is a press the key-press events see, let go again a step later.
void CloseRequest(Game& game) {
  InputState& in = game.runtime.input;
  if (game.data.settings.close_button_acts_as_esc) {
    if (!in.key_held[kEscapeKey]) in.key_pressed[kEscapeKey] = true;
    in.key_held[kEscapeKey] = true;
    in.keyboard_key = in.keyboard_lastkey = kEscapeKey;
    in.escape_from_close_button = true;
  } else {
    PerformEventAll(game, kEventOther, kOtherCloseButton);
  }
}

}  // namespace

void ApplyInputEvent(InputState& input, const InputEvent& e) {
  switch (e.kind) {
    case InputEventKind::kKeyDown: KeyDown(input, e.key); break;
    case InputEventKind::kKeyUp: KeyUp(input, e.key); break;
    case InputEventKind::kText:
      for (char c : e.text) Typed(input, static_cast<unsigned char>(c));
      break;
    case InputEventKind::kMouseDown: MouseDown(input, e.button); break;
    case InputEventKind::kMouseUp: MouseUp(input, e.button); break;
    case InputEventKind::kMouseWheel:
      if (e.wheel > 0) input.wheel_up = true;
      if (e.wheel < 0) input.wheel_down = true;
      break;
    default: break;
  }
}

void ProcessWindowMessages(Game& game) {
  game.platform.PumpEvents();
  InputEvent e;
  while (game.platform.PollEvent(e)) {
    if (game.input_relay) game.input_relay->Taken(e, game.runtime.input_step);
    if (e.kind == InputEventKind::kCloseRequest) {
      CloseRequest(game);
    } else if (e.kind == InputEventKind::kQuit) {
      // An end that an error caused is not turned into a normal end.
      if (game.runtime.pending_change != kErrorEnd) game.runtime.pending_change = kEndGame;
    } else {
      ApplyInputEvent(game.runtime.input, e);
    }
  }
  // This runs once, after the queue is empty.
  game.screen->UpdateMouse(game);
  if (game.debug_monitor) game.debug_monitor->Serve(game);
}

}  // namespace qv
