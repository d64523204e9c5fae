/*
 * Reads and writes the game settings record: a version integer, then one compressed block whose
 * fields both functions handle in exactly the same sequence. Nothing in the block names its
 * fields, so any change to a field's position or type must be made in both functions alike. The
 * two progress-bar pictures are present only when the flag before them is true, so that flag
 * decides how the rest of the block is read.
 */
#include "resources/game_settings.h"

#include "base/cstream.h"

namespace qv {

namespace {

// WriteBitmap takes a pointer, so an absent picture is passed as nullptr.
const TBitmap32* Picture(const std::optional<TBitmap32>& p) { return p ? &*p : nullptr; }

}  // namespace

bool ReadGameSettings(CStream& s, GameSettings& settings) {
  // Resetting first means a wrong version returns false with every field at its default.
  settings = GameSettings();
  if (s.ReadInteger() != GameSettings::kVersion) return false;
  CStream b = s.ReadCompressed();
  GameSettings& g = settings;
  g.full_screen = b.ReadBoolean();
  g.interpolation = b.ReadBoolean();
  g.no_border = b.ReadBoolean();
  g.display_cursor = b.ReadBoolean();
  g.scaling = b.ReadInteger();
  g.sizeable = b.ReadBoolean();
  g.stay_on_top = b.ReadBoolean();
  g.window_colour = b.ReadInteger();
  g.set_display_mode = b.ReadBoolean();
  g.colour_depth = b.ReadInteger();
  g.resolution = b.ReadInteger();
  g.frequency = b.ReadInteger();
  g.no_caption_buttons = b.ReadBoolean();
  g.synchronisation = b.ReadBoolean();
  g.disable_screen_savers = b.ReadBoolean();
  g.f4_switches_full_screen = b.ReadBoolean();
  g.f1_shows_game_information = b.ReadBoolean();
  g.esc_ends_game = b.ReadBoolean();
  g.f5_saves_f6_loads = b.ReadBoolean();
  g.f9_takes_screenshot = b.ReadBoolean();
  g.close_button_acts_as_esc = b.ReadBoolean();
  g.priority = b.ReadInteger();
  g.freeze_when_focus_lost = b.ReadBoolean();
  g.progress_bar = b.ReadBoolean();
  // Without the progress bar neither bar picture is stored, so both stay absent after the reset.
  if (g.progress_bar) {
    g.back_bar_picture = b.ReadBitmap();
    g.front_bar_picture = b.ReadBitmap();
  }
  g.loading_picture = b.ReadBitmap();
  g.transparent = b.ReadBoolean();
  g.translucency = b.ReadInteger();
  g.scale_progress_bar = b.ReadBoolean();
  g.display_error_messages = b.ReadBoolean();
  g.write_error_messages = b.ReadBoolean();
  g.abort_on_all_errors = b.ReadBoolean();
  g.uninitialised_variables_are_zero = b.ReadBoolean();
  return true;
}

void WriteGameSettings(CStream& s, const GameSettings& g) {
  s.WriteInteger(GameSettings::kVersion);
  CStream b;
  b.WriteBoolean(g.full_screen);
  b.WriteBoolean(g.interpolation);
  b.WriteBoolean(g.no_border);
  b.WriteBoolean(g.display_cursor);
  b.WriteInteger(g.scaling);
  b.WriteBoolean(g.sizeable);
  b.WriteBoolean(g.stay_on_top);
  b.WriteInteger(g.window_colour);
  b.WriteBoolean(g.set_display_mode);
  b.WriteInteger(g.colour_depth);
  b.WriteInteger(g.resolution);
  b.WriteInteger(g.frequency);
  b.WriteBoolean(g.no_caption_buttons);
  b.WriteBoolean(g.synchronisation);
  b.WriteBoolean(g.disable_screen_savers);
  b.WriteBoolean(g.f4_switches_full_screen);
  b.WriteBoolean(g.f1_shows_game_information);
  b.WriteBoolean(g.esc_ends_game);
  b.WriteBoolean(g.f5_saves_f6_loads);
  b.WriteBoolean(g.f9_takes_screenshot);
  b.WriteBoolean(g.close_button_acts_as_esc);
  b.WriteInteger(g.priority);
  b.WriteBoolean(g.freeze_when_focus_lost);
  b.WriteBoolean(g.progress_bar);
  // Must match the condition in ReadGameSettings, or the loading picture and every later field
  // would be read from the wrong bytes.
  if (g.progress_bar) {
    b.WriteBitmap(Picture(g.back_bar_picture));
    b.WriteBitmap(Picture(g.front_bar_picture));
  }
  b.WriteBitmap(Picture(g.loading_picture));
  b.WriteBoolean(g.transparent);
  b.WriteInteger(g.translucency);
  b.WriteBoolean(g.scale_progress_bar);
  b.WriteBoolean(g.display_error_messages);
  b.WriteBoolean(g.write_error_messages);
  b.WriteBoolean(g.abort_on_all_errors);
  b.WriteBoolean(g.uninitialised_variables_are_zero);
  // The block is compressed as a whole only once every field is in it.
  s.WriteCompressed(b);
}

}  // namespace qv
