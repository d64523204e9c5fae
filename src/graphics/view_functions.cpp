// Automatic drawing, redrawing, and the mouse through views.
#include <algorithm>
#include <cmath>

#include "graphics/device.h"
#include "graphics/draw_function_tables.h"
#include "graphics/graphics_call.h"
#include "graphics/screen_drawing.h"
#include "graphics/window_ops.h"

namespace qv {

namespace {

using G = GraphicsState;

// Stores the truth of argument 0 as the runtime's automatic-draw flag. WithRuntime is used rather
// than WithGraphics, so the call also works when no graphics exist.
void SetAutomaticDraw(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { rc.game.runtime.automatic_draw = rc.Truth(0); });
}

// Draws the whole screen into the frame and then presents it. A frame is shown at once, whatever
// the automatic-draw flag holds.
void ScreenRedraw(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    DrawScreen(rc.game);
    PresentFrame(g);
  });
}

// Milliseconds, and whether to show the room first.
void ActionSleep(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // The room is drawn first only when argument 1 is true and graphics exist; otherwise the call
    // only sleeps.
    if (rc.Truth(1) && rc.game.graphics) {
      DrawScreen(rc.game);
      PresentFrame(*rc.game.graphics);
    }
    // Argument 0 is in milliseconds and is rounded to whole microseconds: 2.5 gives 2500. Zero,
    // negative and NaN values sleep not at all. Larger values are capped at 3.6e9 microseconds,
    // which is one hour.
    const double micros = std::nearbyint(rc.Real(0) * 1000);
    if (micros > 0) rc.game.platform.SleepMicros(int64_t(std::min(micros, 3.6e9)));
  });
}

// Repaints the frame that already exists, without calling DrawScreen.
void ScreenRefresh(CallContext& call) {
  WithGraphics(call, [](RuntimeCall&, G& g) { RepaintFrame(g); });
}

// Turns RegionMouse's output parameters into one point.
IntPoint RegionMousePoint(G& g) {
  IntPoint p;
  RegionMouse(g, p.x, p.y);
  return p;
}

void ViewMouseGetX(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    IntPoint r = RegionMousePoint(g);
    // A clamped view id outside 0 to 31, or an unused entry, returns the region position
    // unchanged.
    rc.Return(RegionToRoomThrough(g.mouse_map, rc.ClampedInt(0), r.x, r.y).x);
  });
}

void ViewMouseGetY(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    IntPoint r = RegionMousePoint(g);
    rc.Return(RegionToRoomThrough(g.mouse_map, rc.ClampedInt(0), r.x, r.y).y);
  });
}

void ViewMouseSet(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    const int32_t id = rc.ClampedInt(0);
    MouseMapEntry none;
    // An id outside the map uses a default entry, which is not in use, so RoomToRegion only rounds
    // the given room position.
    const MouseMapEntry& e = id >= 0 && id < kMouseMapSize ? g.mouse_map[size_t(id)] : none;
    IntPoint p = RoomToRegion(e, rc.Real(1), rc.Real(2));
    SetRegionMouse(g, p.x, p.y);
  });
}

void ViewsMouseGetX(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    IntPoint r = RegionMousePoint(g);
    rc.Return(RegionToRoomThroughViews(g.mouse_map, r.x, r.y).x);
  });
}

void ViewsMouseGetY(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    IntPoint r = RegionMousePoint(g);
    rc.Return(RegionToRoomThroughViews(g.mouse_map, r.x, r.y).y);
  });
}

void ViewsMouseSet(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    int32_t first = FirstEntryInUse(g.mouse_map);
    // When no view is in use, room and region coordinates coincide, so the position is set
    // directly.
    if (first < 0) {
      SetRegionMouse(g, rc.Real(0), rc.Real(1));
      return;
    }
    // Setting goes through the lowest entry in use. Reading goes through the highest view that
    // contains the point, so the two calls can use different views.
    IntPoint p = RoomToRegion(g.mouse_map[size_t(first)], rc.Real(0), rc.Real(1));
    SetRegionMouse(g, p.x, p.y);
  });
}

// Each row gives the script name, the argument count and the handler.
constexpr FunctionSpec kViewFunctions[] = {
    {"set_automatic_draw", 1, SetAutomaticDraw},
    {"screen_redraw", 0, ScreenRedraw},
    {"screen_refresh", 0, ScreenRefresh},
    {"action_sleep", 2, ActionSleep},
    {"window_view_mouse_get_x", 1, ViewMouseGetX},
    {"window_view_mouse_get_y", 1, ViewMouseGetY},
    {"window_view_mouse_set", 3, ViewMouseSet},
    {"window_views_mouse_get_x", 0, ViewsMouseGetX},
    {"window_views_mouse_get_y", 0, ViewsMouseGetY},
    {"window_views_mouse_set", 2, ViewsMouseSet},
};

}  // namespace

void RegisterViewFunctions(FunctionRegistry& registry) { registry.RegisterTable(kViewFunctions); }

}  // namespace qv
