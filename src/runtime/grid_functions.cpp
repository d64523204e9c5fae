// The built-in functions of planning grids. A grid id that names no grid makes every
// one of them do nothing.
#include "runtime/motion_functions.h"
#include "runtime/runtime_call.h"

namespace qv {

namespace {

template <class F>
void OnGrid(CallContext& call, F f) {
  WithRuntime(call, [&](RuntimeCall& rc) {
    if (CGrid* grid = rc.game.runtime.motion.grids.Get(rc.ClampedInt(0))) f(rc, *grid);
  });
}

void GridCreate(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    auto grid = CGrid::Make(rc.ClampedInt(0), rc.ClampedInt(1), rc.ClampedInt(2), rc.ClampedInt(3),
                            rc.ClampedInt(4), rc.ClampedInt(5));
    rc.Return(grid ? rc.game.runtime.motion.grids.Add(std::move(grid)) : -1);
  });
}

void GridDestroy(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { rc.game.runtime.motion.grids.Remove(rc.ClampedInt(0)); });
}

void GridClearAll(CallContext& call) {
  OnGrid(call, [](RuntimeCall&, CGrid& g) { g.Clear(); });
}

void SetCell(CallContext& call, int32_t value) {
  OnGrid(call, [&](RuntimeCall& rc, CGrid& g) { g.SetCell(rc.ClampedInt(1), rc.ClampedInt(2), value); });
}
void GridClearCell(CallContext& call) { SetCell(call, CGrid::kFree); }
void GridAddCell(CallContext& call) { SetCell(call, CGrid::kBlocked); }

void SetRectangle(CallContext& call, int32_t value) {
  OnGrid(call, [&](RuntimeCall& rc, CGrid& g) {
    g.SetRectangle(rc.ClampedInt(1), rc.ClampedInt(2), rc.ClampedInt(3), rc.ClampedInt(4), value);
  });
}
void GridClearRectangle(CallContext& call) { SetRectangle(call, CGrid::kFree); }
void GridAddRectangle(CallContext& call) { SetRectangle(call, CGrid::kBlocked); }

// Grid, path, start x and y, goal x and y, diagonal steps allowed.
void GridPathFn(CallContext& call) {
  OnGrid(call, [](RuntimeCall& rc, CGrid& g) {
    CPath* path = rc.game.data.paths.Get(rc.ClampedInt(1));
    if (!path) {
      rc.call.engine.ReportError("Trying to assign to a non-existing path.", false);
      return;
    }
    rc.Return(GridPath(g, *path, rc.Real(2), rc.Real(3), rc.Real(4), rc.Real(5), rc.Truth(6)) ? 1 : 0);
  });
}

constexpr FunctionSpec kGridFunctions[] = {
    {"mp_grid_create", 6, GridCreate},
    {"mp_grid_destroy", 1, GridDestroy},
    {"mp_grid_clear_all", 1, GridClearAll},
    {"mp_grid_clear_cell", 3, GridClearCell},
    {"mp_grid_add_cell", 3, GridAddCell},
    {"mp_grid_clear_rectangle", 5, GridClearRectangle},
    {"mp_grid_add_rectangle", 5, GridAddRectangle},
    {"mp_grid_path", 7, GridPathFn},
};

}  // namespace

void RegisterGridFunctions(FunctionRegistry& registry) { registry.RegisterTable(kGridFunctions); }

}  // namespace qv
