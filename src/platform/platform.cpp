#include "platform/platform.h"

#include "platform/game_window.h"
#include "platform/virtual_game_window.h"

namespace qv {

Platform::Platform() = default;
Platform::~Platform() = default;

GameWindow& Platform::Window() {
  if (!default_window_) default_window_ = MakeVirtualGameWindow(nullptr);
  return *default_window_;
}

}  // namespace qv
