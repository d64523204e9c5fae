/*
 * Connects the game to a graphics device and sets up the window from the game settings.
 * ConnectGraphics opens the platform window and creates the GraphicsState only once. On every call
 * it sets the after-present hook and a new GraphicsScreen. PrepareGraphics runs ConnectGraphics,
 * then the display mode, window style, device, render states and textures, in that order, and
 * returns false when the device fails. GraphicsScreen passes the main loop's calls on to the
 * drawing, transition and window functions.
 */
#include "graphics/connect_graphics.h"

#include <cstdio>

#include "graphics/device.h"
#include "graphics/draw_function_tables.h"
#include "graphics/game_fonts.h"
#include "graphics/game_textures.h"
#include "graphics/graphics_state.h"
#include "graphics/screen_drawing.h"
#include "graphics/screen_save.h"
#include "graphics/surfaces.h"
#include "graphics/transitions.h"
#include "graphics/window_ops.h"
#include "platform/game_window.h"
#include "platform/platform.h"
#include "runtime/game.h"

namespace qv {

// Defined here, where GraphicsState is a complete type, so the owning pointer can delete it.
void GraphicsStateDeleter::operator()(GraphicsState* state) const { delete state; }

namespace {

constexpr int32_t kResolutions[][2] = {{320, 240}, {640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};
constexpr int32_t kFrequencies[] = {60, 70, 85, 100, 120};

void SetDisplayModeFromSettings(Game& game) {
  const GameSettings& s = game.data.settings;
  if (!s.set_display_mode) return;
  DisplayMode mode;
  if (s.colour_depth == 1) mode.bits_per_pixel = 16;
  if (s.colour_depth == 2) mode.bits_per_pixel = 32;
  // Settings 1–6 index kResolutions, so 3 gives 800 × 600. Any other value leaves the width and
  // height unset.
  if (s.resolution >= 1 && s.resolution <= 6) {
    mode.width = kResolutions[s.resolution - 1][0];
    mode.height = kResolutions[s.resolution - 1][1];
  }
  if (s.frequency >= 1 && s.frequency <= 5) mode.frequency = kFrequencies[s.frequency - 1];
  // The display mode is changed only when a depth, size or frequency was chosen.
  if (mode.width > 0 || mode.bits_per_pixel > 0 || mode.frequency > 0)
    game.graphics->window.ChangeDisplayMode(mode, false);
}

// Saves and drops the requests whose count (steps or frames) has been reached.
template <class Request>
void SaveReached(Game& game, std::vector<Request>& requests, int64_t Request::*count, int64_t reached,
                 const char* option) {
  for (auto it = requests.begin(); it != requests.end();) {
    // A request stays until its count is reached. A request for step 100 is saved on the first
    // check where the counter is 100 or more.
    if ((*it).*count > reached) {
      ++it;
      continue;
    }
    std::string reason;
    // A failed save is reported on stderr, but the request is still dropped, so it is tried only
    // once.
    if (!SaveWholeScreen(*game.graphics, it->file, &reason))
      std::fprintf(stderr, "qvrun: %s %lld: cannot write %s: %s\n", option, static_cast<long long>((*it).*count),
                   it->file.c_str(), reason.c_str());
    // erase returns the next element, so no request is skipped.
    it = requests.erase(it);
  }
}

void SaveRequestedScreenshots(Game& game) {
  SaveReached(game, game.options.screenshots, &ScreenshotRequest::step, game.runtime.step_counter, "--screenshot-at");
  SaveReached(game, game.options.frame_screenshots, &FrameScreenshotRequest::frame, game.graphics->frames_presented,
              "--screenshot-frame");
}

// The game as the main loop shows it: the room drawn into the device and presented.
class GraphicsScreen : public Screen {
 public:
  void SizeForRoom(Game& game) override { SetupRoomRegion(game); }
  void Draw(Game& game) override { DrawScreen(game); }
  void Present(Game& game) override { PresentFrame(*game.graphics); }
  void PrepareTransition(Game& game) override { qv::PrepareTransition(game, game.runtime.transition_kind); }
  void RunTransition(Game& game) override { qv::RunTransition(game); }
  void CancelTransition(Game& game) override { qv::CancelTransition(game); }
  void TakeScreenshot(Game& game) override { qv::TakeScreenshot(*game.graphics); }
  void UpdateMouse(Game& game) override { UpdateRoomMouse(game); }
  void ToggleFullScreen(Game& game) override {
    GraphicsState& gs = *game.graphics;
    StoreWindowGeometry(gs);
    // The current window geometry is stored before the fullscreen flag flips and the style is
    // applied.
    gs.win.fullscreen = !gs.win.fullscreen;
    ApplyWindowStyle(gs);
  }
};

}  // namespace

void ConnectGraphics(Game& game) {
  // Only the first call opens the window and creates the state; later calls reuse them.
  if (!game.graphics) {
    GameWindow& window = game.platform.Window();
    window.Open();
    game.graphics.reset(new GraphicsState(window, window.Device()));
    GraphicsState& g = *game.graphics;
    // Render targets do not survive a reset of the device.
    g.before_reset.push_back([&g] { FreeAllSurfaces(g); });
  }
  // The hook holds the game by reference and saves any screenshot requests reached so far.
  game.graphics->after_present = [&game] { SaveRequestedScreenshots(game); };
  game.screen = std::make_unique<GraphicsScreen>();
}

bool PrepareGraphics(Game& game) {
  ConnectGraphics(game);
  GraphicsState& g = *game.graphics;
  const GameSettings& s = game.data.settings;
  SetDisplayModeFromSettings(game);
  SetRegionSize(g, 8, 8, true);
  // Scaling is a percentage: 100 gives a factor of 1.0.
  g.win.region_scale = s.scaling / 100.0;
  g.win.sizeable = s.sizeable;
  g.win.stay_on_top = s.stay_on_top;
  g.win.window_colour = s.window_colour;
  g.win.show_border = !s.no_border;
  g.win.show_icons = !s.no_caption_buttons;
  g.win.fullscreen = s.full_screen;
  ApplyWindowStyle(g);
  if (!s.display_cursor) g.window.SetCursor(-1);
  // When the device fails to start, the render states and textures that need it are not set up.
  if (!InitDevice(g, 640, 480, s.synchronisation)) return false;
  // Interpolation is stored first and then applied by ApplyRenderStates.
  g.switches.interpolation = s.interpolation;
  ApplyRenderStates(g);
  MakeAllTextures(game);
  CreateFontTextures(game);
  return true;
}

void RegisterGraphicsFunctions(FunctionRegistry& registry) {
  RegisterDisplayFunctions(registry);
  RegisterTextureFunctions(registry);
  RegisterColourFunctions(registry);
  RegisterDrawFunctions(registry);
  RegisterSpriteDrawFunctions(registry);
  RegisterViewFunctions(registry);
  RegisterTileFunctions(registry);
  RegisterDrawActions(registry);
  RegisterMotionDrawFunctions(registry);
  RegisterSpriteResourceFunctions(registry);
  RegisterBackgroundResourceFunctions(registry);
  RegisterSurfaceFunctions(registry);
  RegisterTransitionFunctions(registry);
  RegisterTextFunctions(registry);
  RegisterTextActions(registry);
  RegisterD3dFunctions(registry);
  RegisterD3dModelFunctions(registry);
}

}  // namespace qv
