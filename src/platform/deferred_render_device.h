#pragma once
// A device for runs without a screen. It keeps the states, the textures' pixels and a
// log of the drawing since the back buffer was last wholly cleared, and makes the real
// device only when something needs pixels (a read, a render target, a texture copy):
// then it replays the log into it and passes every later call straight on. Games that
// never look at their pixels never pay for drawing them.
#include <functional>
#include <memory>

#include "platform/render_device.h"

namespace qv {

using RealDeviceOpener = std::function<std::shared_ptr<RenderDevice>()>;

// `open` may give nullptr (no GL on this machine): the device then draws nothing.
std::unique_ptr<RenderDevice> MakeDeferredRenderDevice(RealDeviceOpener open);

}  // namespace qv
