// The display mode, the window and its region, for scripts.
#include <cmath>

#include "graphics/device.h"
#include "graphics/draw_function_tables.h"
#include "graphics/graphics_call.h"
#include "graphics/window_ops.h"
#include "platform/game_window.h"

namespace qv {

namespace {

using G = GraphicsState;

// Each display getter queries the window's current mode at the time of the call, so it reflects
// any earlier change.
void DisplayGetWidth(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(g.window.CurrentDisplayMode().width); });
}
void DisplayGetHeight(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(g.window.CurrentDisplayMode().height); });
}
void DisplayGetColordepth(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(g.window.CurrentDisplayMode().bits_per_pixel); });
}
void DisplayGetFrequency(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(g.window.CurrentDisplayMode().frequency); });
}

// The success flag is returned before the reset. After any real attempt, successful or not, the
// device is reset so its back buffer follows the mode now in place. A test call never resets.
void ChangeMode(const RuntimeCall& rc, G& g, DisplayMode mode, bool test_only) {
  bool ok = g.window.ChangeDisplayMode(mode, test_only);
  rc.Return(ok ? 1 : 0);
  if (!test_only) ResetDevice(g);
}

// Only width and height are taken from the script; colour depth and frequency go to the window as
// 0.
void DisplaySetSize(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { ChangeMode(rc, g, {rc.ClampedInt(0), rc.ClampedInt(1), 0, 0}, false); });
}
// Only the colour depth is passed on; the other three fields are 0.
void DisplaySetColordepth(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { ChangeMode(rc, g, {0, 0, rc.ClampedInt(0), 0}, false); });
}
// Only the frequency is passed on; the other three fields are 0.
void DisplaySetFrequency(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { ChangeMode(rc, g, {0, 0, 0, rc.ClampedInt(0)}, false); });
}
// The script gives width, height, frequency and then colour depth, so arguments 2 and 3 are
// swapped to fit the mode's field order, which has colour depth before frequency.
void DisplaySetAll(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { ChangeMode(rc, g, {rc.ClampedInt(0), rc.ClampedInt(1), rc.ClampedInt(3), rc.ClampedInt(2)}, false); });
}
// Takes the same arguments as display_set_all, but only asks the window whether the mode would
// work, returning 1 or 0.
void DisplayTestAll(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { ChangeMode(rc, g, {rc.ClampedInt(0), rc.ClampedInt(1), rc.ClampedInt(3), rc.ClampedInt(2)}, true); });
}
// The saved mode is restored first, so the device reset that follows sizes the back buffer to that
// mode.
void DisplayReset(CallContext& call) {
  WithGraphics(call, [](RuntimeCall&, G& g) {
    g.window.RestoreDisplayMode();
    ResetDevice(g);
  });
}

// These mouse functions return the window's mouse position as given, without subtracting the
// client origin; window_mouse_get_x and _y further on go through ClientMouse instead.
void DisplayMouseGetX(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    int32_t x = 0, y = 0;
    g.window.MousePosition(x, y);
    rc.Return(x);
  });
}
void DisplayMouseGetY(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    int32_t x = 0, y = 0;
    g.window.MousePosition(x, y);
    rc.Return(y);
  });
}
// The position goes to the window unchanged, in the same coordinates that display_mouse_get_x and
// _y return.
void DisplayMouseSet(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { g.window.SetMousePosition(rc.ClampedInt(0), rc.ClampedInt(1)); });
}

// The geometry is stored after the visibility changes.
void WindowSetVisible(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    g.window.SetVisible(rc.Truth(0));
    StoreWindowGeometry(g);
  });
}
void WindowGetVisible(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(g.window.Visible() ? 1 : 0); });
}

// When the flag already has the requested value, nothing happens, so the stored geometry is not
// overwritten. Otherwise the geometry is stored while the old style is still applied, then the
// flag flips and the style is applied.
void SetFullscreen(G& g, bool on) {
  if (on == g.win.fullscreen) return;
  StoreWindowGeometry(g);
  g.win.fullscreen = on;
  ApplyWindowStyle(g);
}

void WindowSetFullscreen(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { SetFullscreen(g, rc.Truth(0)); });
}

// 0 switches, 1 makes a window, 2 full screen.
void ActionFullscreen(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    const int32_t how = rc.ClampedInt(0);
    SetFullscreen(g, how == 0 ? !g.win.fullscreen : how == 2);
  });
}

// One instantiation per WindowState flag, chosen by a member pointer in the table. Like
// SetFullscreen, it stores the geometry before the flag changes and the style is applied. Unlike
// SetFullscreen, it does so even when the flag keeps its value.
template <bool WindowState::*kFlag>
void WindowSetFlag(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    StoreWindowGeometry(g);
    g.win.*kFlag = rc.Truth(0);
    ApplyWindowStyle(g);
  });
}

// Reads the same member-pointer flag and returns it as 1 or 0.
template <bool WindowState::*kFlag>
void WindowGetFlag(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(g.win.*kFlag ? 1 : 0); });
}

// Unlike the other flag setters, this one does not store the window geometry before applying the
// style.
void WindowSetStayontop(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    g.win.stay_on_top = rc.Truth(0);
    ApplyWindowStyle(g);
  });
}

// When a room is running, the caption is also written to its settings, so the room's own record
// matches what the window shows.
void WindowSetCaption(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    if (rc.Room()) rc.Room()->settings.caption = std::string(StringArg(rc.call, 0));
    g.window.SetCaption(std::string(StringArg(rc.call, 0)));
  });
}
void WindowGetCaption(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.call.result.SetString(g.window.Caption()); });
}

// Any cursor other than -1 also turns the game's display_cursor setting on. A value of -1 leaves
// that setting unchanged.
void SetCursor(const RuntimeCall& rc, G& g, int32_t cursor) {
  g.win.cursor = cursor;
  if (cursor != -1) rc.game.data.settings.display_cursor = true;
  g.window.SetCursor(cursor);
}

void WindowSetCursor(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { SetCursor(rc, g, rc.ClampedInt(0)); });
}

// The sprite drawn at the mouse, and whether the system's cursor shows (default) or not.
void ActionSetCursor(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    rc.game.runtime.cursor_sprite = rc.ClampedInt(0);
    if (rc.game.graphics) SetCursor(rc, *rc.game.graphics, rc.Truth(1) ? 0 : -1);
  });
}
void WindowGetCursor(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(g.win.cursor); });
}

// The colour is only stored here; RepaintFrame passes it to the device on the next present.
void WindowSetColor(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { g.win.window_colour = rc.ClampedInt(0); });
}
void WindowGetColor(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(g.win.window_colour); });
}

void WindowSetPosition(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { SetWindowPosition(g, rc.ClampedInt(0), rc.ClampedInt(1)); });
}
void WindowSetSize(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { SetWindowSize(g, rc.ClampedInt(0), rc.ClampedInt(1)); });
}
void WindowSetRectangle(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { SetWindowRectangle(g, rc.ClampedInt(0), rc.ClampedInt(1), rc.ClampedInt(2), rc.ClampedInt(3)); });
}
void WindowCenter(CallContext& call) {
  WithGraphics(call, [](RuntimeCall&, G& g) { CenterWindow(g); });
}
void WindowDefault(CallContext& call) {
  WithGraphics(call, [](RuntimeCall&, G& g) { DefaultWindow(g); });
}

// kField indexes the client rectangle as x, y, width, height, so the table uses 0 to 3 only.
template <int kField>
void WindowGetRect(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    DeviceRect r = g.window.ClientRect();
    const int32_t values[4] = {r.x, r.y, r.width, r.height};
    rc.Return(values[kField]);
  });
}

// Width, height and a truth flag pass straight to SetRegionSize; the getters return the stored
// region fields.
void WindowSetRegionSize(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { SetRegionSize(g, rc.ClampedInt(0), rc.ClampedInt(1), rc.Truth(2)); });
}
void WindowGetRegionWidth(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(g.win.region_w); });
}
void WindowGetRegionHeight(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(g.win.region_h); });
}
// The scale is read as a real, not clamped to an integer.
void WindowSetRegionScale(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { SetRegionScale(g, rc.Real(0), rc.Truth(1)); });
}
void WindowGetRegionScale(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(g.win.region_scale); });
}

// Unlike display_mouse_get_x, the position comes through ClientMouse.
void WindowMouseGetX(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    int32_t x = 0, y = 0;
    ClientMouse(g, x, y);
    rc.Return(x);
  });
}
void WindowMouseGetY(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    int32_t x = 0, y = 0;
    ClientMouse(g, x, y);
    rc.Return(y);
  });
}
// Adds the client rectangle's origin, so (0, 0) puts the mouse at the client area's top-left
// corner.
void WindowMouseSet(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    DeviceRect r = g.window.ClientRect();
    g.window.SetMousePosition(r.x + rc.ClampedInt(0), r.y + rc.ClampedInt(1));
  });
}

// The switch is stored as well as applied, so InitDevice and later code see the same setting.
void SetSynchronization(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    g.switches.vsync = rc.Truth(0);
    g.window.SetVsync(g.switches.vsync);
  });
}
// Blocks until the window reports the vertical blank, whatever the vsync switch says.
void ScreenWaitVsync(CallContext& call) {
  WithGraphics(call, [](RuntimeCall&, G& g) { g.window.WaitVerticalBlank(); });
}

// Each entry gives the script name, its argument count and the handler. The getters and setters of
// the border, icon, sizeable and full-screen flags share the two member-pointer templates.
constexpr FunctionSpec kDisplayFunctions[] = {
    {"display_get_width", 0, DisplayGetWidth},
    {"display_get_height", 0, DisplayGetHeight},
    {"display_get_colordepth", 0, DisplayGetColordepth},
    {"display_get_frequency", 0, DisplayGetFrequency},
    {"display_set_size", 2, DisplaySetSize},
    {"display_set_colordepth", 1, DisplaySetColordepth},
    {"display_set_frequency", 1, DisplaySetFrequency},
    {"display_set_all", 4, DisplaySetAll},
    {"display_test_all", 4, DisplayTestAll},
    {"display_reset", 0, DisplayReset},
    {"display_mouse_get_x", 0, DisplayMouseGetX},
    {"display_mouse_get_y", 0, DisplayMouseGetY},
    {"display_mouse_set", 2, DisplayMouseSet},
    {"window_set_visible", 1, WindowSetVisible},
    {"window_get_visible", 0, WindowGetVisible},
    {"window_set_fullscreen", 1, WindowSetFullscreen},
    {"action_fullscreen", 1, ActionFullscreen},
    {"window_get_fullscreen", 0, WindowGetFlag<&WindowState::fullscreen>},
    {"window_set_showborder", 1, WindowSetFlag<&WindowState::show_border>},
    {"window_get_showborder", 0, WindowGetFlag<&WindowState::show_border>},
    {"window_set_showicons", 1, WindowSetFlag<&WindowState::show_icons>},
    {"window_get_showicons", 0, WindowGetFlag<&WindowState::show_icons>},
    {"window_set_sizeable", 1, WindowSetFlag<&WindowState::sizeable>},
    {"window_get_sizeable", 0, WindowGetFlag<&WindowState::sizeable>},
    {"window_set_stayontop", 1, WindowSetStayontop},
    {"window_get_stayontop", 0, WindowGetFlag<&WindowState::stay_on_top>},
    {"window_set_caption", 1, WindowSetCaption},
    {"window_get_caption", 0, WindowGetCaption},
    {"window_set_cursor", 1, WindowSetCursor},
    {"window_get_cursor", 0, WindowGetCursor},
    {"action_set_cursor", 2, ActionSetCursor},
    {"window_set_color", 1, WindowSetColor},
    {"window_get_color", 0, WindowGetColor},
    {"window_set_position", 2, WindowSetPosition},
    {"window_set_size", 2, WindowSetSize},
    {"window_set_rectangle", 4, WindowSetRectangle},
    {"window_center", 0, WindowCenter},
    {"window_default", 0, WindowDefault},
    {"window_get_x", 0, WindowGetRect<0>},
    {"window_get_y", 0, WindowGetRect<1>},
    {"window_get_width", 0, WindowGetRect<2>},
    {"window_get_height", 0, WindowGetRect<3>},
    {"window_set_region_size", 3, WindowSetRegionSize},
    {"window_get_region_width", 0, WindowGetRegionWidth},
    {"window_get_region_height", 0, WindowGetRegionHeight},
    {"window_set_region_scale", 2, WindowSetRegionScale},
    {"window_get_region_scale", 0, WindowGetRegionScale},
    {"window_mouse_get_x", 0, WindowMouseGetX},
    {"window_mouse_get_y", 0, WindowMouseGetY},
    {"window_mouse_set", 2, WindowMouseSet},
    {"set_synchronization", 1, SetSynchronization},
    {"screen_wait_vsync", 0, ScreenWaitVsync},
};

}  // namespace

// Adds every entry of the table to the registry in a single call.
void RegisterDisplayFunctions(FunctionRegistry& registry) { registry.RegisterTable(kDisplayFunctions); }

}  // namespace qv
