#pragma once
// The look of the highscore table window, kept for the rest of the game. The empty-entry
// name is kept with the game's runtime values, as drawing the table needs it too.
#include <cstdint>
#include <string>

#include "platform/window_kit.h"

namespace qv {

struct HighscoreLook {
  int32_t background = -1;
  KitColour back_colour = 15793151;
  KitColour new_colour = 255;
  KitColour other_colour = 0;
  std::string font_name = "Times New Roman";
  int32_t font_size = 12;
  int32_t font_style = 0;  // bit 0 bold, bit 1 italic
  bool border = true;
  std::string caption = "Top Ten Players";
  std::string escape = "press <Escape> to close";
};

}  // namespace qv
