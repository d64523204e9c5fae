// The built-in functions of planning grids. A grid id that names no grid makes every
// one of them do nothing.
#include <algorithm>

#include "runtime/collision_tests.h"
#include "runtime/motion_functions.h"
#include "runtime/motion_grid.h"
#include "runtime/runtime_call.h"

namespace qv {

namespace {

// Looks up the grid named by argument 0 and calls f with it. An id with no grid leaves f uncalled,
// so the function neither acts nor returns a value.
template <class F>
void OnGrid(CallContext& call, F f) {
  WithRuntime(call, [&](RuntimeCall& rc) {
    if (CGrid* grid = rc.game.runtime.motion.grids.Get(rc.ClampedInt(0))) f(rc, *grid);
  });
}

void GridCreate(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    // The six arguments go to CGrid::Make in order. When it gives back nothing, the call returns
    // -1 instead of an id.
    auto grid = CGrid::Make(rc.ClampedInt(0), rc.ClampedInt(1), rc.ClampedInt(2), rc.ClampedInt(3),
                            rc.ClampedInt(4), rc.ClampedInt(5));
    rc.Return(grid ? rc.game.runtime.motion.grids.Add(std::move(grid)) : -1);
  });
}

void GridDestroy(CallContext& call) {
  // Removes by the id in argument 0 directly, without the lookup that OnGrid does.
  WithRuntime(call, [](RuntimeCall& rc) { rc.game.runtime.motion.grids.Remove(rc.ClampedInt(0)); });
}

void GridClearAll(CallContext& call) {
  OnGrid(call, [](RuntimeCall&, CGrid& g) { g.Clear(); });
}

// The clear and add functions share this and differ only in the value they write. Arguments 1 and
// 2 give the cell's place.
void SetCell(CallContext& call, int32_t value) {
  OnGrid(call, [&](RuntimeCall& rc, CGrid& g) { g.SetCell(rc.ClampedInt(1), rc.ClampedInt(2), value); });
}
void GridClearCell(CallContext& call) { SetCell(call, CGrid::kFree); }
void GridAddCell(CallContext& call) { SetCell(call, CGrid::kBlocked); }

// Arguments 1 to 4 give the rectangle and are handed on unchanged, together with the value.
void SetRectangle(CallContext& call, int32_t value) {
  OnGrid(call, [&](RuntimeCall& rc, CGrid& g) {
    g.SetRectangle(rc.ClampedInt(1), rc.ClampedInt(2), rc.ClampedInt(3), rc.ClampedInt(4), value);
  });
}
void GridClearRectangle(CallContext& call) { SetRectangle(call, CGrid::kFree); }
void GridAddRectangle(CallContext& call) { SetRectangle(call, CGrid::kBlocked); }

// Grid, selector, precise: the cells under each selected instance's box are blocked;
// precisely, only those whose pixels the instance's shape overlaps.
void GridAddInstances(CallContext& call) {
  OnGrid(call, [](RuntimeCall& rc, CGrid& g) {
    const bool precise = rc.Truth(2);
    ForSelected(rc, rc.ClampedInt(1), [&](CInstance* inst) {
      // An instance without a box blocks nothing.
      if (inst->BoxLeft() == CInstance::kNoBox) return true;
      if (!precise) {
        // This is the same call that mp_grid_add_rectangle makes, here with the box's corners.
        g.SetRectangle(inst->BoxLeft(), inst->BoxTop(), inst->BoxRight(), inst->BoxBottom(), CGrid::kBlocked);
        return true;
      }
      // The box's edges become the range of cells it touches, clamped to the grid. The sums are
      // taken in 64 bits so that a far-off box cannot overflow. With left 0 and cell width 32, a
      // box from 40 to 100 covers columns 1 to 3. A box wholly outside the grid leaves the range
      // empty, and the loops do nothing.
      const int64_t h1 = std::max<int64_t>(0, (int64_t(inst->BoxLeft()) - g.left) / g.cell_width);
      const int64_t h2 = std::min<int64_t>(g.hcells - 1, (int64_t(inst->BoxRight()) - g.left) / g.cell_width);
      const int64_t v1 = std::max<int64_t>(0, (int64_t(inst->BoxTop()) - g.top) / g.cell_height);
      const int64_t v2 = std::min<int64_t>(g.vcells - 1, (int64_t(inst->BoxBottom()) - g.top) / g.cell_height);
      for (int64_t v = v1; v <= v2; ++v) {
        for (int64_t h = h1; h <= h2; ++h) {
          // A cell that is already blocked needs no shape test.
          if (g.At(h, v) == CGrid::kBlocked) continue;
          // This is the cell's top-left corner in room coordinates. The rectangle handed on below
          // ends one pixel before the next cell starts.
          const double x = double(g.left) + double(h) * g.cell_width, y = double(g.top) + double(v) * g.cell_height;
          if (OverlapsRectangle(rc.game.data, *inst, x, y, x + g.cell_width - 1, y + g.cell_height - 1, true))
            g.At(h, v) = CGrid::kBlocked;
        }
      }
      return true;
    });
  });
}

// Grid, path, start x and y, goal x and y, diagonal steps allowed.
void GridPathFn(CallContext& call) {
  OnGrid(call, [](RuntimeCall& rc, CGrid& g) {
    // Argument 1 names the path that GridPath fills.
    CPath* path = rc.game.data.paths.Get(rc.ClampedInt(1));
    if (!path) {
      // Without the path, the function reports the error and returns no value.
      rc.call.engine.ReportError("Trying to assign to a non-existing path.", false);
      return;
    }
    // Arguments 2 to 5 are the start and goal points, and argument 6 allows diagonal steps.
    // Success returns 1; anything else returns 0.
    rc.Return(GridPath(g, *path, rc.Real(2), rc.Real(3), rc.Real(4), rc.Real(5), rc.Truth(6)) ? 1 : 0);
  });
}

// Each entry gives the script name, the number of arguments and the handler.
constexpr FunctionSpec kGridFunctions[] = {
    {"mp_grid_create", 6, GridCreate},
    {"mp_grid_destroy", 1, GridDestroy},
    {"mp_grid_clear_all", 1, GridClearAll},
    {"mp_grid_clear_cell", 3, GridClearCell},
    {"mp_grid_add_cell", 3, GridAddCell},
    {"mp_grid_clear_rectangle", 5, GridClearRectangle},
    {"mp_grid_add_rectangle", 5, GridAddRectangle},
    {"mp_grid_add_instances", 3, GridAddInstances},
    {"mp_grid_path", 7, GridPathFn},
};

}  // namespace

void RegisterGridFunctions(FunctionRegistry& registry) { registry.RegisterTable(kGridFunctions); }

}  // namespace qv
