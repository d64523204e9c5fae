#pragma once
// A game window that exists only in memory: geometry, styles and the mouse on a
// 1024×768 screen. Drawing goes to the device `open_device` makes on first use, and
// waiting for a vertical blank calls `wait_vertical_blank` (a virtual clock's tick).
#include <functional>
#include <memory>

#include "platform/game_window.h"

namespace qv {

using DeviceOpener = std::function<std::shared_ptr<RenderDevice>()>;
std::unique_ptr<GameWindow> MakeVirtualGameWindow(DeviceOpener open_device,
                                                  std::function<void()> wait_vertical_blank = nullptr);

}  // namespace qv
