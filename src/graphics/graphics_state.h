#pragma once
// Everything the graphics subsystem keeps for one game: the window and device, the
// texture table, the drawing state, the views' mouse map and the sprites' textures.
#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/d3d_state.h"
#include "graphics/surfaces.h"
#include "graphics/text_state.h"
#include "graphics/texture_table.h"
#include "graphics/transitions.h"
#include "graphics/views.h"
#include "graphics/window_state.h"
#include "platform/render_device.h"

namespace qv {

class GameWindow;

// Device switches that outlive a device reset.
struct DeviceSwitches {
  int32_t used_w = 640, used_h = 480;
  bool vsync = false;
  bool interpolation = true;
  bool texture_blending = true;
  bool texture_repeat = false;
  int32_t source_blend = kBlendSrcAlpha;
  int32_t destination_blend = kBlendInvSrcAlpha;
  // 3D mode and its switches.
  bool mode_3d = false;
  bool perspective = true;
  bool hidden = true;
  bool lighting = false;
  bool smooth_shading = true;
  bool culling = false;
  bool fog = false;
  int32_t fog_colour = 0;
  double fog_start = 0, fog_end = 0;
};

inline constexpr int32_t kPrimitiveCapacity = 1001;

struct PrimitiveBuffer {
  int32_t kind = 0;
  int32_t texture = -1;
  std::vector<DeviceVertex> vertices;
};

struct DrawState {
  uint32_t colour = 0xFF000000u;  // device colour
  double alpha = 1.0;
  int32_t circle_precision = 24;
  std::vector<double> cos_table, sin_table;
  double depth = 0.0;
  PrimitiveBuffer primitive;
};

// Particle systems drawn among instances and tiles (filled in by the particle engine).
struct ParticleDepths {
  // Highest depth of a system that draws automatically, below `below` (or of all when
  // `below` is +infinity); -1000000000 when there is none.
  std::function<double(double below)> next_depth;
  std::function<void(double depth)> draw_at_depth;
};

struct GraphicsState {
  GraphicsState(GameWindow& w, RenderDevice& d) : window(w), device(d), textures(d) {}

  GameWindow& window;
  RenderDevice& device;
  WindowState win;
  DeviceSwitches switches;
  TextureTable textures;
  DrawState draw;
  MouseMap mouse_map;
  std::vector<std::vector<int32_t>> sprite_textures;  // by sprite index, one per subimage
  double cursor_image = 0;
  TextState text;
  // Run before a device reset; render targets (surfaces) do not survive one.
  std::vector<std::function<void()>> before_reset;
  ParticleDepths particles;
  SurfaceTable surfaces;
  TransitionState transition;
  D3dState d3d;
  int64_t frames_presented = 0;
  std::function<void()> after_present;  // run after every presented frame
};

}  // namespace qv
