// Grids: cells, regions, disks and whole-grid changes.
#include <new>
#include <utility>

#include "functions/data_structure_functions.h"
#include "functions/ds_call.h"
#include "script/exec_quick.h"

namespace qv {

namespace {

constexpr std::string_view kBadGridSize = "Grid size is not valid.";

// A grid of that size, or false after reporting: negative sizes, more cells than 32-bit
// counts allow, or more than memory holds.
template <class Make>
bool SizedGrid(CallContext& call, int32_t width, int32_t height, Make make) {
  // ValidSize rejects negative sides and more than 2147483647 cells before anything is allocated.
  // A bad_alloc from make takes the same error path.
  if (DsGrid::ValidSize(width, height)) {
    try {
      make();
      return true;
    } catch (const std::bad_alloc&) {
    }
  }
  ReportFunctionError(call, kBadGridSize);
  return false;
}

void GridCreate(CallContext& call) {
  if (!call.game) return;
  int32_t width = DsInteger(RealArg(call, 0)), height = DsInteger(RealArg(call, 1));
  DsTable<DsGrid>& grids = GameDataStructures(*call.game).Table<DsGrid>();
  // The -1 stays as the result when the size is rejected; only a successful Create replaces it.
  call.result.SetReal(-1);
  SizedGrid(call, width, height, [&] { call.result.SetReal(grids.Create(width, height)); });
}

void GridResize(CallContext& call) {
  WithDs<DsGrid>(call, [](DsGrid& g, DsCall& dc) {
    int32_t width = dc.Int(1), height = dc.Int(2);
    // Resize builds the new cell vector before changing the grid, so a bad_alloc leaves the old
    // cells and size in place.
    SizedGrid(dc.call, width, height, [&] { g.Resize(width, height); });
  });
}

void GridWidth(CallContext& call) {
  WithDs<DsGrid>(call, [](DsGrid& g, DsCall& dc) { dc.Return(g.Width()); });
}

void GridHeight(CallContext& call) {
  WithDs<DsGrid>(call, [](DsGrid& g, DsCall& dc) { dc.Return(g.Height()); });
}

// The pointer's truth is the answer: it is false when there is no such grid, so the full handler
// runs and reports.
bool GridWidthQuick(Game* game, const double* args, double& result) {
  const DsGrid* g = QuickDs<DsGrid>(game, args[0]);
  if (g) result = g->Width();
  return g;
}

bool GridHeightQuick(Game* game, const double* args, double& result) {
  const DsGrid* g = QuickDs<DsGrid>(game, args[0]);
  if (g) result = g->Height();
  return g;
}

void GridClear(CallContext& call) {
  // Every cell becomes GridCell(value), so the unused part of each cell is reset as well.
  WithDs<DsGrid>(call, [](DsGrid& g, DsCall& dc) { g.Fill(dc.Value(1)); });
}

template <Combine mode>
void GridCombineCell(CallContext& call) {
  WithDs<DsGrid>(call, [](DsGrid& g, DsCall& dc) {
    int32_t x = dc.Int(1), y = dc.Int(2);
    // Coordinates outside the grid change nothing and report no error.
    if (g.Inside(x, y)) CombineValue(mode, g.At(x, y), dc.Value(3));
  });
}

template <Combine mode>
bool GridCombineCellQuick(Game* game, const double* args, double&) {
  DsGrid* g = QuickDs<DsGrid>(game, args[0]);
  if (!g) return false;
  // DsInteger converts the quick arguments the same way dc.Int converts them in the full handlers.
  int32_t x = DsInteger(args[1]), y = DsInteger(args[2]);
  // The quick path carries only reals, so the value given to CombineValue here is always a real.
  if (g->Inside(x, y)) CombineValue(mode, g->At(x, y), RValue(args[3]));
  return true;
}

// The area of a region from arguments 1 to 4, or of a disk from arguments 1 to 3.
GridArea RegionArgs(const DsGrid& g, const DsCall& dc) { return g.Region(dc.Int(1), dc.Int(2), dc.Int(3), dc.Int(4)); }
GridArea DiskArgs(const DsGrid& g, const DsCall& dc) { return g.Disk(dc.Real(1), dc.Real(2), dc.Real(3)); }
using AreaArgs = GridArea (*)(const DsGrid&, const DsCall&);
// Where the value argument stands after an area's arguments.
template <AreaArgs area>
constexpr int kValueArg = area == RegionArgs ? 5 : 4;

// The value comes after the area's arguments. It is argument 5 for a region (id, x1, y1, x2, y2)
// and argument 4 for a disk (id, xm, ym, r).
template <Combine mode, AreaArgs area>
void GridCombineArea(CallContext& call) {
  WithDs<DsGrid>(call, [](DsGrid& g, DsCall& dc) {
    const RValue& value = dc.Value(kValueArg<area>);
    // Each cell of the area is combined in scan order; the lambda returns true, so the walk never
    // stops early.
    g.ForEach(area(g, dc), [&](int32_t, int32_t, GridCell& cell) {
      CombineValue(mode, cell, value);
      return true;
    });
  });
}

template <Combine mode>
void GridCombineGridRegion(CallContext& call) {
  WithDs<DsGrid>(call, [](DsGrid& g, DsCall& dc) {
    // Other reports a missing source id. The source may be g itself, which CombineGridRegion
    // handles by its copy order.
    const DsGrid* source = dc.Other<DsGrid>(1);
    if (source) g.CombineGridRegion(mode, *source, dc.Int(2), dc.Int(3), dc.Int(4), dc.Int(5), dc.Int(6), dc.Int(7));
  });
}

void GridGet(CallContext& call) {
  WithDs<DsGrid>(call, [](DsGrid& g, DsCall& dc) {
    int32_t x = dc.Int(1), y = dc.Int(2);
    // A cell outside the grid leaves the result unset by this handler.
    if (g.Inside(x, y)) dc.Return(g.At(x, y).value);
  });
}

bool GridGetQuick(Game* game, const double* args, double& result) {
  const DsGrid* g = QuickDs<DsGrid>(game, args[0]);
  if (!g) return false;
  int32_t x = DsInteger(args[1]), y = DsInteger(args[2]);
  // Outside the grid, the quick path succeeds without setting the result. A string cell returns
  // false, so the full handler returns the string.
  return !g->Inside(x, y) || QuickValue(g->At(x, y).value, result);
}

enum class Statistic { kSum, kMax, kMin, kMean };

template <Statistic what, AreaArgs area>
void GridStatistic(CallContext& call) {
  WithDs<DsGrid>(call, [](DsGrid& g, DsCall& dc) {
    GridStatistics s = g.Statistics(area(g, dc));
    switch (what) {
      case Statistic::kSum: dc.Return(s.sum); break;
      case Statistic::kMax: dc.Return(s.max); break;
      case Statistic::kMin: dc.Return(s.min); break;
      // The mean counts only real cells: 2, "a" and 4 give sum 6, count 2 and mean 3. With no real
      // cell the mean is 0, while min and max keep GridStatistics' starting values.
      case Statistic::kMean: dc.Return(s.count > 0 ? s.sum / static_cast<double>(s.count) : 0); break;
    }
  });
}

enum class Found { kExists, kX, kY };

template <Found what, AreaArgs area>
void GridValue(CallContext& call) {
  WithDs<DsGrid>(call, [](DsGrid& g, DsCall& dc) {
    // The search compares with the data structures' precision. When nothing matches, all three
    // results are 0.
    auto at = g.FindValue(area(g, dc), dc.Value(kValueArg<area>), dc.Precision());
    switch (what) {
      case Found::kExists: dc.Return(at ? 1 : 0); break;
      case Found::kX: dc.Return(at ? at->first : 0); break;
      case Found::kY: dc.Return(at ? at->second : 0); break;
    }
  });
}

void GridShuffle(CallContext& call) {
  WithDs<DsGrid>(call, [](DsGrid& g, DsCall& dc) {
    // WithDs returns early without a game, so game is set here.
    RandomGenerator& random = dc.call.game->random;
    int32_t w = g.Width(), h = g.Height();
    // Each round swaps two randomly chosen cells, moving the whole GridCell with its unused part.
    // ShuffleRounds sets the number of rounds from the cell count.
    for (int32_t round = ShuffleRounds(static_cast<int32_t>(static_cast<uint32_t>(w) * static_cast<uint32_t>(h)));
         round > 0; --round) {
      auto x1 = static_cast<int32_t>(random.NextBelow(w));
      auto x2 = static_cast<int32_t>(random.NextBelow(w));
      auto y1 = static_cast<int32_t>(random.NextBelow(h));
      auto y2 = static_cast<int32_t>(random.NextBelow(h));
      std::swap(g.At(x1, y1), g.At(x2, y2));
    }
  });
}

// Each entry gives a name, an argument count and a handler. Reads and cell changes also carry a
// quick path, whose first template number repeats the argument count.
constexpr FunctionSpec kGridFunctions[] = {
    {"ds_grid_create", 2, GridCreate},
    {"ds_grid_destroy", 1, DsDestroy<DsGrid>},
    {"ds_grid_copy", 2, DsCopy<DsGrid>},
    {"ds_grid_resize", 3, GridResize},
    {"ds_grid_width", 1, GridWidth, Purity::kNone, &kQuickRead<1, GridWidthQuick>},
    {"ds_grid_height", 1, GridHeight, Purity::kNone, &kQuickRead<1, GridHeightQuick>},
    {"ds_grid_clear", 2, GridClear},
    {"ds_grid_set", 4, GridCombineCell<Combine::kSet>, Purity::kNone,
     &kQuickChange<4, GridCombineCellQuick<Combine::kSet>>},
    {"ds_grid_add", 4, GridCombineCell<Combine::kAdd>, Purity::kNone,
     &kQuickChange<4, GridCombineCellQuick<Combine::kAdd>>},
    {"ds_grid_multiply", 4, GridCombineCell<Combine::kMultiply>, Purity::kNone,
     &kQuickChange<4, GridCombineCellQuick<Combine::kMultiply>>},
    {"ds_grid_set_region", 6, GridCombineArea<Combine::kSet, RegionArgs>},
    {"ds_grid_add_region", 6, GridCombineArea<Combine::kAdd, RegionArgs>},
    {"ds_grid_multiply_region", 6, GridCombineArea<Combine::kMultiply, RegionArgs>},
    {"ds_grid_set_disk", 5, GridCombineArea<Combine::kSet, DiskArgs>},
    {"ds_grid_add_disk", 5, GridCombineArea<Combine::kAdd, DiskArgs>},
    {"ds_grid_multiply_disk", 5, GridCombineArea<Combine::kMultiply, DiskArgs>},
    {"ds_grid_set_grid_region", 8, GridCombineGridRegion<Combine::kSet>},
    {"ds_grid_add_grid_region", 8, GridCombineGridRegion<Combine::kAdd>},
    {"ds_grid_multiply_grid_region", 8, GridCombineGridRegion<Combine::kMultiply>},
    {"ds_grid_get", 3, GridGet, Purity::kNone, &kQuickRead<3, GridGetQuick>},
    {"ds_grid_get_sum", 5, GridStatistic<Statistic::kSum, RegionArgs>},
    {"ds_grid_get_max", 5, GridStatistic<Statistic::kMax, RegionArgs>},
    {"ds_grid_get_min", 5, GridStatistic<Statistic::kMin, RegionArgs>},
    {"ds_grid_get_mean", 5, GridStatistic<Statistic::kMean, RegionArgs>},
    {"ds_grid_get_disk_sum", 4, GridStatistic<Statistic::kSum, DiskArgs>},
    {"ds_grid_get_disk_min", 4, GridStatistic<Statistic::kMin, DiskArgs>},
    {"ds_grid_get_disk_max", 4, GridStatistic<Statistic::kMax, DiskArgs>},
    {"ds_grid_get_disk_mean", 4, GridStatistic<Statistic::kMean, DiskArgs>},
    {"ds_grid_value_exists", 6, GridValue<Found::kExists, RegionArgs>},
    {"ds_grid_value_x", 6, GridValue<Found::kX, RegionArgs>},
    {"ds_grid_value_y", 6, GridValue<Found::kY, RegionArgs>},
    {"ds_grid_value_disk_exists", 5, GridValue<Found::kExists, DiskArgs>},
    {"ds_grid_value_disk_x", 5, GridValue<Found::kX, DiskArgs>},
    {"ds_grid_value_disk_y", 5, GridValue<Found::kY, DiskArgs>},
    {"ds_grid_shuffle", 1, GridShuffle},
    {"ds_grid_write", 1, DsWrite<DsGrid, GridText>},
    {"ds_grid_read", 2, DsRead<DsGrid, ReadGridText>},
};

}  // namespace

// Hands the whole grid table to the registry in one call.
void RegisterDsGridFunctions(FunctionRegistry& registry) { registry.RegisterTable(kGridFunctions); }

}  // namespace qv
