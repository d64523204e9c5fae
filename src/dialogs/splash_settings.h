#pragma once
// How splash screens show, as the splash_* functions set it; kept for the rest of the
// game.
#include <cstdint>
#include <string>

#include "platform/window_kit.h"

namespace qv {

struct SplashSettings {
  bool main = true;  // over the game window
  double scale = -1;  // 0 or less: fit
  KitColour colour = 0;
  bool full_screen = false;
  bool border = true;
  std::string caption;  // Windows-1252
  bool top = true;
  bool interrupt = true;
  bool cursor = true;
  int32_t x = -1, y = -1;  // negative: centred
  int32_t width = 640, height = 480;
  bool adapt = true;
  bool stop_key = true;
  bool stop_mouse = true;
  bool close_button = true;
};

// Where a picture of `natural` size stands in a panel: scaled by `scale` when above 0,
// else the largest size that fits keeping the proportions; centred. Empty sizes give an
// empty rectangle in the panel's centre.
KitRect FitSplashContent(KitSize natural, KitSize panel, double scale);

}  // namespace qv
