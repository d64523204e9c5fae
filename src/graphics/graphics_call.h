#pragma once
// What the graphics functions get from a call: the runtime view and the graphics
// state. Without prepared graphics (a bare engine) they do nothing.
#include "graphics/graphics_state.h"
#include "runtime/runtime_call.h"

namespace qv {

template <class F>
void WithGraphics(CallContext& call, F body) {
  WithRuntime(call, [&](RuntimeCall& rc) {
    if (rc.game.graphics) body(rc, *rc.game.graphics);
  });
}

inline void ReportCallError(const RuntimeCall& rc, const char* message) { rc.call.engine.ReportError(message, false); }

}  // namespace qv
