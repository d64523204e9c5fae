#pragma once
// The options chosen for the whole game: window and display mode, function keys,
// priority, the loading window and how script errors are treated.
#include <cstdint>
#include <optional>

#include "base/bitmap32.h"

namespace qv {

class CStream;

struct GameSettings {
  static constexpr int32_t kVersion = 800;

  bool full_screen = false;
  bool interpolation = false;
  bool no_border = false;
  bool display_cursor = true;
  int32_t scaling = 100;
  bool sizeable = false;
  bool stay_on_top = false;
  int32_t window_colour = 16777215;
  bool set_display_mode = false;
  int32_t colour_depth = 0;  // 0 unchanged, 1 16 bits, 2 32 bits
  int32_t resolution = 0;    // 0 unchanged, 1 320x240 ... 6 1600x1200
  int32_t frequency = 0;     // 0 unchanged, 1 60 Hz ... 5 120 Hz
  bool no_caption_buttons = false;
  bool synchronisation = false;
  bool disable_screen_savers = true;
  bool f4_switches_full_screen = true;
  bool f1_shows_game_information = true;
  bool esc_ends_game = true;
  bool f5_saves_f6_loads = true;
  bool f9_takes_screenshot = true;
  bool close_button_acts_as_esc = true;
  int32_t priority = 0;  // 0 normal, 1 above normal, 2 high
  bool freeze_when_focus_lost = false;
  bool progress_bar = true;
  std::optional<TBitmap32> back_bar_picture;   // stored only with the progress bar
  std::optional<TBitmap32> front_bar_picture;  // stored only with the progress bar
  std::optional<TBitmap32> loading_picture;
  bool transparent = false;
  int32_t translucency = 255;
  bool scale_progress_bar = true;
  bool display_error_messages = true;
  bool write_error_messages = false;
  bool abort_on_all_errors = false;
  bool uninitialised_variables_are_zero = false;

  bool operator==(const GameSettings&) const = default;
};

// Resets `settings` to the defaults, then reads the record. False on a wrong version;
// StreamError on a damaged record. An undecodable picture stays absent.
bool ReadGameSettings(CStream& s, GameSettings& settings);
void WriteGameSettings(CStream& s, const GameSettings& settings);

}  // namespace qv
