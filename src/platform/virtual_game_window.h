#pragma once
// A game window that exists only in memory: geometry, styles and the mouse on a
// 1024×768 screen. Drawing goes to the device `open_device` makes on first use.
#include <functional>
#include <memory>

#include "platform/game_window.h"

namespace qv {

using DeviceOpener = std::function<std::shared_ptr<RenderDevice>()>;
std::unique_ptr<GameWindow> MakeVirtualGameWindow(DeviceOpener open_device);

}  // namespace qv
