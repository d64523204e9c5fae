#pragma once
// The game window on the desktop: an SDL window with a GL context.
#include <memory>

#include "platform/game_window.h"

namespace qv {

std::unique_ptr<GameWindow> MakeSdlGameWindow();

}  // namespace qv
