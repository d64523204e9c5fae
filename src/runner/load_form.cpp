/*
 * Builds the loading window's layout from the game settings, hands it to the platform to paint,
 * and keeps the filled bar width and the label current while loading goes on. Show must run first.
 * It moves the stored pictures out of the settings, centres the window on the screen and fixes the
 * empty bar's width. SetProgress scales percentages against that width, and each call lets the
 * platform handle pending events. Hide takes the window down and releases the pictures.
 */
#include "runner/load_form.h"

#include <cmath>
#include <cstdio>

#include "resources/game_settings.h"

namespace qv {

int ProgressBarWidth(int empty_width, int percent) {
  // With the default rounding mode an exact half rounds to even: an empty width of 5 at 50 percent
  // gives 2.5, which becomes 2. An empty width of 284 at 61 percent gives 173.24, which becomes
  // 173.
  return int(std::nearbyint(double(empty_width) * double(percent) / 100.0));
}

TBitmap32 DefaultLoadingPicture(int width, int height) {
  TBitmap32 image(width, height);
  for (int y = 0; y < height; ++y) {
    // Rows shade from 48 at the top to 88 at the bottom, and the low byte is 16 higher. A height
    // of 1 divides by 1 rather than 0, so its single row is 48.
    uint32_t shade = uint32_t(48 + 40 * y / (height > 1 ? height - 1 : 1));
    for (int x = 0; x < width; ++x) image.At(x, y) = 0xFF000000u | shade << 16 | shade << 8 | (shade + 16);
  }
  return image;
}

void LoadForm::Show(GameSettings& settings, bool show_messages) {
  LoadWindowLayout layout;
  // The settings lose their picture here: it is moved into the layout and the optional is emptied,
  // so a second Show without a new picture gets the default one.
  layout.image = settings.loading_picture ? std::move(*settings.loading_picture) : DefaultLoadingPicture(332, 92);
  settings.loading_picture.reset();
  if (layout.image.width > 0 && layout.image.height > 0) {
    layout.transparent = settings.transparent;
    // The transparent colour is the bottom-left pixel. The size check above keeps At inside the
    // image.
    layout.transparent_colour = layout.image.At(0, layout.image.height - 1);
  }
  layout.translucency = settings.translucency;
  if (settings.progress_bar) {
    // Bar pictures are taken only when the progress bar is shown, but both are reset below in
    // every case, so the settings never keep them after Show.
    if (settings.back_bar_picture) layout.empty_bar = std::move(*settings.back_bar_picture);
    if (settings.front_bar_picture) layout.full_bar = std::move(*settings.front_bar_picture);
  }
  settings.back_bar_picture.reset();
  settings.front_bar_picture.reset();
  layout.bars_visible = settings.progress_bar;
  layout.stretch_full_bar = settings.scale_progress_bar;
  layout.label_visible = show_messages && settings.progress_bar;

  // The picture sizes the window; bars and label sit 32 pixels above its bottom.
  layout.client_width = layout.image.width > 0 ? layout.image.width : 332;
  layout.client_height = layout.image.height > 0 ? layout.image.height : 92;
  int screen_width = 0, screen_height = 0;
  platform_.GetScreenSize(screen_width, screen_height);
  // The window is centred. A 1920 by 1080 screen with the default 332 by 92 picture gives left 794
  // and top 494.
  layout.left = (screen_width - layout.client_width) / 2;
  layout.top = (screen_height - layout.client_height) / 2;
  layout.bar_top = layout.client_height - 32;
  layout.bar_left = 24;
  // The margins are 24 pixels on each side, so a 332-wide window gets a 284-pixel empty bar.
  layout.empty_bar_width = layout.client_width - 2 * layout.bar_left;
  layout_ = std::move(layout);

  // Resets the filled bar to zero now that the empty width is known. The member's initial 105 only
  // holds before Show.
  full_bar_width_ = ProgressBarWidth(layout_.empty_bar_width, 0);
  label_ = "Loading";
  platform_.ShowLoadWindow(layout_);
  visible_ = true;
  // Under --verbose this prints the first label and pumps events once while the window is up.
  SetProgress(0, "Loading");
}

void LoadForm::SetProgress(int percent, const std::string& message) {
  full_bar_width_ = ProgressBarWidth(layout_.empty_bar_width, percent);
  // Prints a line only when the message differs from the last one printed, so repeated calls with
  // one label print it once.
  if (print_progress_ && message != printed_label_) {
    std::fprintf(stderr, "%s\n", message.c_str());
    printed_label_ = message;
  }
  label_ = message;
  platform_.UpdateLoadWindow(full_bar_width_, message);
  platform_.PumpEvents();
}

void LoadForm::Hide() {
  // The platform is told to hide only a window it was shown. The pictures are released either way.
  if (visible_) platform_.HideLoadWindow();
  visible_ = false;
  layout_.image = TBitmap32();
  layout_.empty_bar.reset();
  layout_.full_bar.reset();
}

}  // namespace qv
