// Drawing what movement uses: a path along its computed line, a planning grid's cells.
#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/colour.h"
#include "graphics/draw_function_tables.h"
#include "graphics/graphics_call.h"
#include "graphics/shapes.h"

namespace qv {

namespace {

using G = GraphicsState;

// Far more points than any room needs; a path of absurd length is drawn coarser.
constexpr int64_t kMaxPathDrawPoints = int64_t(1) << 20;
// The strip is drawn and begun again after this many points.
constexpr int64_t kStripPoints = 500;

// Points every 4 pixels along the path, shifted to start at (x, y) unless absolute.
void DrawPathFn(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    const ComputedPath* path = rc.game.runtime.motion.paths.Get(rc.game.data, rc.ClampedInt(0));
    if (!path) {
      ReportCallError(rc, "Trying to drawn non-existing path.");
      return;
    }
    if (!std::isfinite(path->length)) return;
    const int64_t n = std::min<int64_t>(RoundSaturate(path->length / 4), kMaxPathDrawPoints);
    if (n <= 0) return;
    double dx = 0, dy = 0;
    if (!rc.Truth(3)) {
      const PathPoint start = PathPointAt(*path, 0);
      dx = rc.Real(1) - start.x;
      dy = rc.Real(2) - start.y;
    }
    std::vector<DeviceVertex> strip;
    for (int64_t i = 0; i <= n; ++i) {
      const PathPoint p = PathPointAt(*path, double(i) / double(n));
      strip.push_back({float(p.x + dx), float(p.y + dy), float(g.draw.depth), g.draw.colour, 0, 0});
      if (i >= 1 && i % kStripPoints == 0) {
        DrawVertices(g, PrimitiveKind::kLineStrip, strip.data(), int32_t(strip.size()));
        strip.erase(strip.begin(), strip.end() - 1);
      }
    }
    if (strip.size() >= 2) DrawVertices(g, PrimitiveKind::kLineStrip, strip.data(), int32_t(strip.size()));
  });
}

// Every cell a filled rectangle of its own pixels: red when blocked, green when free.
void GridDraw(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    const CGrid* grid = rc.game.runtime.motion.grids.Get(rc.ClampedInt(0));
    if (!grid) return;
    const uint32_t blocked = ToDeviceColour(255, g.draw.alpha), free = ToDeviceColour(32768, g.draw.alpha);
    for (int64_t v = 0; v < grid->vcells; ++v) {
      for (int64_t h = 0; h < grid->hcells; ++h) {
        const double x = double(grid->left) + double(h) * grid->cell_width;
        const double y = double(grid->top) + double(v) * grid->cell_height;
        const uint32_t c = grid->At(h, v) == CGrid::kBlocked ? blocked : free;
        DrawRectangle(g, x, y, x + grid->cell_width - 1, y + grid->cell_height - 1, {c, c, c, c}, false);
      }
    }
  });
}

constexpr FunctionSpec kMotionDrawFunctions[] = {
    {"draw_path", 4, DrawPathFn},
    {"mp_grid_draw", 1, GridDraw},
};

}  // namespace

void RegisterMotionDrawFunctions(FunctionRegistry& registry) { registry.RegisterTable(kMotionDrawFunctions); }

}  // namespace qv
