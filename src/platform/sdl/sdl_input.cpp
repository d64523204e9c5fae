/*
 * Turns SDL events into the game's InputEvent list, and SDL key symbols into Windows virtual-key
 * codes. Translate drops events from windows registered with IgnoreWindow. It maps key events
 * through VirtualKeyOf and hands joystick and controller events to the owned SdlJoysticks, which
 * appends only what changed. Keys that type no text also get their control character appended as
 * text on key-down, next to the key event.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>

#include "base/text_encoding.h"

namespace qv {

namespace {

// 0 means "no code": FixedKey and PunctuationKey return it so VirtualKeyOf falls through to the
// next lookup, and Translate emits no key event for it.
constexpr int32_t kNoKey = 0;

// Keys whose code does not depend on the layout.
int32_t FixedKey(SDL_Scancode s, bool numlock) {
  // The digit row and function keys go by scancode, so the layout never changes them:
  // SDL_SCANCODE_3 gives '3', F1 gives 112 and F13 gives 124, in the Windows virtual-key
  // numbering.
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return '1' + (s - SDL_SCANCODE_1);
  if (s == SDL_SCANCODE_0) return '0';
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return 112 + (s - SDL_SCANCODE_F1);
  if (s >= SDL_SCANCODE_F13 && s <= SDL_SCANCODE_F24) return 124 + (s - SDL_SCANCODE_F13);
  // Without NumLock the keypad digits are the navigation keys printed under them.
  constexpr int32_t kKeypadNavigation[10] = {35, 40, 34, 37, 12, 39, 36, 38, 33, 45};  // 1 to 9, then 0
  // SDL numbers KP_1 to KP_9 and then KP_0 in a row, so KP_0 is handled apart. With NumLock, KP_0
  // gives 96 and KP_5 gives 101. Without it, KP_1 looks up index (1 + 9) % 10 = 0 and gives 35, as
  // End does below; KP_0 uses index 9 and gives 45, as Insert does.
  if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_0) {
    int32_t digit = s == SDL_SCANCODE_KP_0 ? 0 : 1 + (s - SDL_SCANCODE_KP_1);
    return numlock ? 96 + digit : kKeypadNavigation[(digit + 9) % 10];
  }
  switch (s) {
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return 16;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return 17;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return 18;
    case SDL_SCANCODE_PAUSE: return 19;
    case SDL_SCANCODE_CAPSLOCK: return 20;
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    case SDL_SCANCODE_END: return 35;
    case SDL_SCANCODE_HOME: return 36;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_RIGHT: return 39;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_PRINTSCREEN: return 44;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return 46;
    case SDL_SCANCODE_LGUI: return 91;
    case SDL_SCANCODE_RGUI: return 92;
    case SDL_SCANCODE_APPLICATION: return 93;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return 107;
    case SDL_SCANCODE_KP_MINUS: return 109;
    // Without NumLock the keypad point gives 46, the code Delete gives above.
    case SDL_SCANCODE_KP_PERIOD: return numlock ? 110 : 46;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 144;
    case SDL_SCANCODE_SCROLLLOCK: return 145;
    case SDL_SCANCODE_NONUSBACKSLASH: return 226;
    default: return kNoKey;
  }
}

// The punctuation keys, by the character they type.
int32_t PunctuationKey(SDL_Keycode c) {
  // This matches the character the layout types (the keycode), not the key's place, so the code
  // follows the layout; unlisted characters give 0.
  switch (c) {
    case ';': return 186;
    case '=': return 187;
    case ',': return 188;
    case '-': return 189;
    case '.': return 190;
    case '/': return 191;
    case '`': return 192;
    case '[': return 219;
    case '\\': return 220;
    case ']': return 221;
    case '\'': return 222;
    default: return kNoKey;
  }
}

// Keys that type something no code page letter stands for: by their position.
int32_t PositionKey(SDL_Scancode s) {
  // Reached only when the typed character was neither a-z nor listed punctuation. Such a key is
  // then named by where it sits: the key in the A position gives 'A' whatever it types.
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return 'A' + (s - SDL_SCANCODE_A);
  switch (s) {
    case SDL_SCANCODE_SEMICOLON: return 186;
    case SDL_SCANCODE_EQUALS: return 187;
    case SDL_SCANCODE_COMMA: return 188;
    case SDL_SCANCODE_MINUS: return 189;
    case SDL_SCANCODE_PERIOD: return 190;
    case SDL_SCANCODE_SLASH: return 191;
    case SDL_SCANCODE_GRAVE: return 192;
    case SDL_SCANCODE_LEFTBRACKET: return 219;
    case SDL_SCANCODE_BACKSLASH: return 220;
    case SDL_SCANCODE_RIGHTBRACKET: return 221;
    case SDL_SCANCODE_APOSTROPHE: return 222;
    default: return kNoKey;
  }
}

// The character the window receives with a key that types no text of its own.
char ControlCharacter(SDL_Scancode s) {
  // Only these keys give a character; every other key gives 0, and any text it types arrives as
  // SDL_TEXTINPUT instead.
  switch (s) {
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_ESCAPE: return 27;
    default: return 0;
  }
}

int32_t MouseButton(uint8_t button) {
  // Right maps to 2 and middle to 3, the reverse of SDL's own numbering. Other buttons give 0, and
  // Translate drops them.
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

}  // namespace

int32_t VirtualKeyOf(const SDL_Keysym& key) {
  // The order decides the result. Layout-independent keys come first, with NumLock read from the
  // event's modifiers. Then comes the letter the layout types (sym 'q' gives 'Q' wherever that key
  // sits), then punctuation by character, and last the key's position.
  if (int32_t k = FixedKey(key.scancode, (key.mod & KMOD_NUM) != 0)) return k;
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return 'A' + (key.sym - SDLK_a);
  if (int32_t k = PunctuationKey(key.sym)) return k;
  return PositionKey(key.scancode);
}

bool SdlInput::Ignored(uint32_t window_id) const {
  // A linear search over the ids passed to IgnoreWindow.
  return std::find(ignored_windows_.begin(), ignored_windows_.end(), window_id) != ignored_windows_.end();
}

void SdlInput::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  using K = InputEventKind;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Every event that carries a window id is dropped when that id is ignored; SDL_QUIT and
      // joystick events carry none and always pass.
      if (Ignored(e.key.windowID)) return;
      int32_t key = VirtualKeyOf(e.key.keysym);
      // Both key-down and key-up are reported, including SDL's repeated key-downs while a key is
      // held.
      if (key != kNoKey) out.push_back(InputEvent::Key(e.type == SDL_KEYDOWN ? K::kKeyDown : K::kKeyUp, key));
      char c = ControlCharacter(e.key.keysym.scancode);
      // Only key-down types the control character, so holding Backspace repeats it with each
      // repeated key-down.
      if (e.type == SDL_KEYDOWN && c) out.push_back(InputEvent::Text(std::string(1, c)));
      return;
    }
    case SDL_TEXTINPUT:
    {
      if (Ignored(e.text.windowID)) return;
      // Characters that Windows-1252 cannot hold are dropped; if none are left, nothing is
      // appended.
      std::string typed = Utf8ToWindows1252(e.text.text, Unmappable::kDropped);
      if (!typed.empty()) out.push_back(InputEvent::Text(std::move(typed)));
      return;
    }
    case SDL_MOUSEMOTION:
      if (!Ignored(e.motion.windowID)) out.push_back(InputEvent::Mouse(K::kMouseMove, e.motion.x, e.motion.y));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int32_t b = MouseButton(e.button.button);
      if (Ignored(e.button.windowID) || b == 0) return;
      out.push_back(InputEvent::Mouse(e.type == SDL_MOUSEBUTTONDOWN ? K::kMouseDown : K::kMouseUp, e.button.x,
                                      e.button.y, b));
      return;
    }
    case SDL_MOUSEWHEEL: {
      // Flipped wheels report reversed values, so negating them keeps one sign per physical
      // direction: y = 1 flipped becomes -1. Horizontal x is not read, and zero steps emit
      // nothing.
      int32_t steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (!Ignored(e.wheel.windowID) && steps != 0) out.push_back(InputEvent::Wheel(steps));
      return;
    }
    case SDL_WINDOWEVENT:
      if (Ignored(e.window.windowID)) return;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back(InputEvent::Of(K::kFocusGained));
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back(InputEvent::Of(K::kFocusLost));
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.push_back(InputEvent::Of(K::kCloseRequest));
      return;
    case SDL_QUIT:
      // Quit is tied to no window, so it is never ignored.
      out.push_back(InputEvent::Of(K::kQuit));
      return;
    case SDL_JOYDEVICEADDED:
      // Opening the device may append its starting positions.
      joysticks_.Added(e.jdevice.which, out);
      return;
    case SDL_JOYDEVICEREMOVED:
      joysticks_.Removed(e.jdevice.which);
      return;
    // A game controller's own events and its raw joystick events both report what moved.
    case SDL_JOYAXISMOTION: joysticks_.Changed(e.jaxis.which, out); return;
    // Changed compares the whole device against what it last reported. When a controller event and
    // its raw joystick event both arrive, the second finds nothing new and appends nothing.
    case SDL_JOYHATMOTION: joysticks_.Changed(e.jhat.which, out); return;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: joysticks_.Changed(e.jbutton.which, out); return;
    case SDL_CONTROLLERAXISMOTION: joysticks_.Changed(e.caxis.which, out); return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: joysticks_.Changed(e.cbutton.which, out); return;
    default:
      return;
  }
}

}  // namespace qv
