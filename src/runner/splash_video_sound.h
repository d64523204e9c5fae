#pragma once
// The sound of splash videos through the game's sound engine.
#include <memory>
#include <string>

#include "dialogs/splash_sound.h"

namespace qv {

struct Game;

// Null when the game has no sound engine. `path` is the video's host path.
std::unique_ptr<SplashSound> MakeSplashVideoSound(Game& game, const std::string& path);

}  // namespace qv
