#pragma once
// The game window on the desktop: an SDL window with a GL context.
#include <memory>

#include "platform/game_window.h"

namespace qv {

struct GlWindow;

class SdlGameWindow : public GameWindow {
 public:
  // The window with its GL context; null until opened (or when it could not be).
  virtual GlWindow* Gl() = 0;
  virtual bool FullScreen() const = 0;
};

std::unique_ptr<SdlGameWindow> MakeSdlGameWindow();

}  // namespace qv
