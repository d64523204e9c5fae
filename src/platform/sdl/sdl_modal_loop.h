#pragma once
// Runs a modal window of the window kit on the desktop: in a window of its own, or drawn
// over the game's window when that one covers the screen (a window of its own would
// hide behind it, or take it out of full screen).
#include <functional>

#include "platform/window_kit.h"

namespace qv {

class SdlGameWindow;

struct SdlModalHost {
  SdlGameWindow* game = nullptr;  // null, or not yet opened: the window stands alone
  std::function<void()> quit;     // the system asked the program to end
  std::function<bool()> stop_signal;  // true once a stop signal came (it asks to end too)
};

// False when no window could be made: nothing was shown.
bool RunSdlModal(KitWindow& window, const SdlModalHost& host);

}  // namespace qv
