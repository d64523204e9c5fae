#pragma once
// How the message dialogs look, as the message_* functions set it; kept for the rest of
// the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/bitmap32.h"
#include "platform/window_kit.h"

namespace qv {

struct MessageFont {
  std::string name;  // a family, as the game names it (Windows-1252)
  int32_t size = 12;  // points
  KitColour colour = 0;
  int32_t style = 0;  // bit 0 bold, bit 1 italic
};

struct MessageLook {
  std::optional<TBitmap32> background;  // stretched over the window
  std::vector<TBitmap32> button_images;  // normal, mouse over, pressed
  MessageFont text_font{"Arial", 12, 0xFFFFFF, 0};
  MessageFont button_font{"Arial", 10, 0x000000, 1};
  MessageFont input_font{"Arial", 10, 0xFFFFFF, 0};
  KitColour mouse_colour = 0x0000C0;  // button text under the mouse
  KitColour input_colour = 3947580;   // background of the input line
  int32_t alpha = 255;
  int32_t x = -1, y = -1;           // -1: centred
  int32_t width = -1, height = -1;  // -1: as the text needs
  bool show_caption = false;
  std::string caption;
};

// The font file the system has for the setting, at its size in pixels (96 dots per inch).
KitFont KitFontOf(const MessageFont& font);

}  // namespace qv
