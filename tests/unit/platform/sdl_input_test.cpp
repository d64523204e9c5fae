/*
 * Checks SdlInput's translation of SDL events into the game's input events. VirtualKeyOf turns an
 * SDL key into a Windows-style virtual key code. Letters and punctuation come from the symbol the
 * layout types; digits, non-Latin letters and unmapped punctuation come from the key's position.
 * Translate appends zero or more InputEvents per SDL event, converts typed text from UTF-8 to the
 * Windows-1252 code page, and skips windows passed to IgnoreWindow. The text helpers are also
 * checked for round trips and unmappable input.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_input.h"
#include "base/text_encoding.h"

namespace qv {
namespace {

struct KeyCase {
  const char* what;
  SDL_Scancode scancode;
  SDL_Keycode sym;
  uint16_t mod;
  int32_t expected;
};

TEST(SdlInput, KeysBecomeTheVirtualKeyCodesGamesTestFor) {
  // Letters and punctuation follow the symbol typed: Q typing a gives 65, and M typing a comma
  // gives 188. A non-Latin letter, a symbol outside the code page and the digit row go by position
  // instead, so scancode F gives 70 and scancode 2 gives 50 whatever they type.
  const KeyCase cases[] = {
      {"letter", SDL_SCANCODE_A, SDLK_a, 0, 65},
      {"letters follow the layout", SDL_SCANCODE_Q, SDLK_a, 0, 65},
      {"a non-Latin letter counts by position", SDL_SCANCODE_F, 0x430, 0, 70},
      {"the digit row never follows the layout", SDL_SCANCODE_2, 0xE9, 0, 50},
      {"even where it types punctuation", SDL_SCANCODE_6, '-', 0, 54},
      {"punctuation follows the layout", SDL_SCANCODE_M, ',', 0, 188},
      {"punctuation of no code page", SDL_SCANCODE_SEMICOLON, 0xF6, 0, 186},
      {"either shift", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 0, 16},
      {"either control", SDL_SCANCODE_LCTRL, SDLK_LCTRL, 0, 17},
      {"either alt", SDL_SCANCODE_RALT, SDLK_RALT, 0, 18},
      {"enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 13},
      {"keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, 13},
      {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 27},
      {"arrow", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, 37},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, 0, 112},
      {"F12", SDL_SCANCODE_F12, SDLK_F12, 0, 123},
      {"keypad digit with NumLock", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, 104},
      {"keypad zero with NumLock", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, 96},
      {"keypad digit without NumLock", SDL_SCANCODE_KP_8, SDLK_KP_8, 0, 38},
      {"keypad five without NumLock", SDL_SCANCODE_KP_5, SDLK_KP_5, 0, 12},
      {"keypad zero without NumLock", SDL_SCANCODE_KP_0, SDLK_KP_0, 0, 45},
      {"keypad point without NumLock", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, 46},
      {"keypad operator", SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, 0, 106},
      {"a key games have no code for", SDL_SCANCODE_MUTE, SDLK_MUTE, 0, 0},
  };
  // Keypad keys depend on NumLock. With it on, digits give 96 plus the digit, so 8 gives 104. With
  // it off they give navigation codes: 8 gives 38, next to the 37 of the left arrow, 5 gives 12, 0
  // gives 45 and the point gives 46.
  for (const KeyCase& c : cases) {
    SDL_Keysym key{};
    key.scancode = c.scancode;
    key.sym = c.sym;
    key.mod = c.mod;
    EXPECT_EQ(VirtualKeyOf(key), c.expected) << c.what;
  }
}

// Translates one SDL event at a time through a single SdlInput. It builds key and window events
// addressed to the game window unless another window is given.
class SdlInputTranslation : public ::testing::Test {
 protected:
  // Events can carry the loading window's id, 1, which one test tells SdlInput to ignore.
  static constexpr uint32_t kGameWindow = 2, kLoadWindow = 1;

  std::vector<InputEvent> Translate(const SDL_Event& e) {
    std::vector<InputEvent> out;
    // Translate appends to out, so each call here returns only this event's results.
    input_.Translate(e, out);
    return out;
  }
  static SDL_Event Key(uint32_t type, SDL_Scancode scancode, SDL_Keycode sym, uint32_t window = kGameWindow) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = window;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    return e;
  }
  static SDL_Event Window(SDL_WindowEventID what, uint32_t window = kGameWindow) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    e.window.event = what;
    return e;
  }
  static std::vector<InputEventKind> Kinds(const std::vector<InputEvent>& events) {
    std::vector<InputEventKind> kinds;
    for (const InputEvent& e : events) kinds.push_back(e.kind);
    return kinds;
  }

  SdlInput input_;
};

TEST_F(SdlInputTranslation, KeysTypingControlCharactersAlsoSendThem) {
  // A key that types a control character yields its key down followed by that character as text;
  // its key up yields only the key up.
  auto down = Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE));
  ASSERT_EQ(down.size(), 2u);
  EXPECT_EQ(down[0].kind, InputEventKind::kKeyDown);
  EXPECT_EQ(down[0].key, 8);
  EXPECT_EQ(down[1].kind, InputEventKind::kText);
  EXPECT_EQ(down[1].text, "\b");
  auto up = Translate(Key(SDL_KEYUP, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].kind, InputEventKind::kKeyUp);
  auto letter = Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a));
  ASSERT_EQ(letter.size(), 1u);  // its character comes as text input
  EXPECT_EQ(letter[0].key, 65);
}

TEST_F(SdlInputTranslation, TextArrivesInTheGamesCodePage) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = kGameWindow;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "a\xC3\xA9\xE2\x82\xAC");  // a, e acute, euro
  auto out = Translate(e);
  ASSERT_EQ(out.size(), 1u);
  // The two-byte and three-byte UTF-8 characters each become one code page byte.
  EXPECT_EQ(out[0].text, "a\xE9\x80");
}

TEST_F(SdlInputTranslation, TypingOnlyWhatTheCodePageLacksSendsNothing) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = kGameWindow;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "\xE4\xB8\xAD");
  // The only character typed is missing from the code page, so it is dropped and the empty result
  // sends no text event.
  EXPECT_TRUE(Translate(e).empty());
}

TEST_F(SdlInputTranslation, MouseButtonsAndWheel) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = kGameWindow;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 5;
  e.button.y = 6;
  auto out = Translate(e);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, InputEventKind::kMouseDown);
  // SDL's right button is the game's button 2, and the coordinates pass through as given.
  EXPECT_EQ(out[0].button, 2);
  EXPECT_EQ(out[0].x, 5);
  EXPECT_EQ(out[0].y, 6);
  e.button.button = SDL_BUTTON_X1;  // no such button in the games
  EXPECT_TRUE(Translate(e).empty());

  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.windowID = kGameWindow;
  w.wheel.y = 1;
  // A flipped wheel reverses the sign, so y of 1 becomes -1.
  w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  out = Translate(w);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].wheel, -1);
  w.wheel.y = 0;  // sideways only
  EXPECT_TRUE(Translate(w).empty());
}

TEST_F(SdlInputTranslation, WindowEventsAndQuit) {
  using K = std::vector<InputEventKind>;
  EXPECT_EQ(Kinds(Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST))), K{InputEventKind::kFocusLost});
  EXPECT_EQ(Kinds(Translate(Window(SDL_WINDOWEVENT_FOCUS_GAINED))), K{InputEventKind::kFocusGained});
  EXPECT_EQ(Kinds(Translate(Window(SDL_WINDOWEVENT_CLOSE))), K{InputEventKind::kCloseRequest});
  // Window events with no game meaning, such as a move, produce nothing.
  EXPECT_TRUE(Translate(Window(SDL_WINDOWEVENT_MOVED)).empty());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Kinds(Translate(quit)), K{InputEventKind::kQuit});
}

TEST_F(SdlInputTranslation, TheLoadingWindowsEventsAreNotTheGames) {
  // After IgnoreWindow, every event tagged with that window id is dropped, while the same key on
  // the game window still comes through.
  input_.IgnoreWindow(kLoadWindow);
  EXPECT_TRUE(Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST, kLoadWindow)).empty());
  EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, kLoadWindow)).empty());
  EXPECT_EQ(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a)).size(), 1u);
}

TEST(TextEncoding, EveryCodePageCharacterSurvivesTheWayThroughUtf8) {
  std::string all;
  // Byte 0 and the five bytes Windows-1252 leaves undefined are left out; every other byte must
  // come back unchanged.
  for (int c = 1; c < 256; ++c)
    if (c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D) all += char(c);
  EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
}

TEST(TextEncoding, WhatTheCodePageLacksBecomesAQuestionMark) {
  // By default each character the code page lacks, each byte of a truncated sequence and each
  // stray continuation byte becomes one question mark.
  const std::pair<std::string, std::string> cases[] = {
      {"\xE4\xB8\xAD", "?"},        // a CJK character
      {"\xF0\x9F\x98\x80", "?"},    // outside the basic plane
      {"x\xC3", "x?"},              // cut short at the end
      {"\xE2\x82", "??"},
      {"\x80z", "?z"},              // a stray continuation byte
      {"\xEF\xBF\xBD", "?"},        // the replacement character is no code page byte
  };
  for (const auto& [utf8, expected] : cases) EXPECT_EQ(Utf8ToWindows1252(utf8), expected);
  // With kDropped the same inputs vanish instead, and only a, the accented character and z
  // survive.
  EXPECT_EQ(Utf8ToWindows1252("a\xE4\xB8\xAD\xC3\xA9\x80z\xC3", Unmappable::kDropped), "a\xE9z");
}

}  // namespace
}  // namespace qv
