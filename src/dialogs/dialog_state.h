#pragma once
// What the dialogs keep for one game.
#include <optional>
#include <string>

#include "base/bitmap32.h"
#include "dialogs/highscore_table.h"
#include "dialogs/message_look.h"
#include "dialogs/splash_settings.h"

namespace qv {

struct Game;

struct DialogState {
  MessageLook message;
  HighscoreLook highscore;
  SplashSettings splash;
  // Reads a picture file (a host path) for the image splash; the runner gives the
  // readers of the graphics. Null: no picture can be read.
  std::optional<TBitmap32> (*read_picture)(const std::string& path) = nullptr;
};

// The game's dialog state, made when first needed.
DialogState& DialogsOf(Game& game);

}  // namespace qv
