#pragma once
// What the dialogs keep for one game.
#include <memory>
#include <optional>
#include <string>

#include "base/bitmap32.h"
#include "dialogs/highscore_look.h"
#include "dialogs/message_look.h"
#include "dialogs/splash_settings.h"
#include "dialogs/splash_sound.h"

namespace qv {

struct Game;

struct DialogState {
  MessageLook message;
  HighscoreLook highscore;
  SplashSettings splash;
  // Reads a picture file (a host path) for the image splash; the runner gives the
  // readers of the graphics. Null: no picture can be read.
  std::optional<TBitmap32> (*read_picture)(const std::string& path) = nullptr;
  // The sound of a video file (a host path), for its splash; the runner gives the sound
  // engine's. Null, or a null result: the video is silent.
  std::unique_ptr<SplashSound> (*video_sound)(Game& game, const std::string& path) = nullptr;
};

// The game's dialog state, made when first needed.
DialogState& DialogsOf(Game& game);

}  // namespace qv
