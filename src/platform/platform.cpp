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

bool Platform::PollEvent(InputEvent& event) {
  if (events_.empty()) return false;
  event = std::move(events_.front());
  events_.pop_front();
  if (event.kind == InputEventKind::kFocusGained) window_active_ = true;
  if (event.kind == InputEventKind::kFocusLost) window_active_ = false;
  return true;
}

}  // namespace qv
