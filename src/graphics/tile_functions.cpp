// Tiles of the current room, found by id, position or depth layer.
#include <algorithm>

#include "graphics/colour.h"
#include "graphics/draw_function_tables.h"
#include "runtime/runtime_call.h"

namespace qv {

namespace {

// Null when there is no current room; every function below then finds, changes and removes no
// tile.
std::vector<RTile>* Tiles(const RuntimeCall& rc) { return rc.Room() ? &rc.Room()->settings.tiles : nullptr; }

// A linear search in list order; the first tile with this id wins.
RTile* FindTile(const RuntimeCall& rc, int32_t id) {
  std::vector<RTile>* tiles = Tiles(rc);
  if (!tiles) return nullptr;
  for (RTile& t : *tiles)
    if (t.id == id) return &t;
  return nullptr;
}

// Half-open box: the left and top edges are inside, the right and bottom edges are not; e.g. a
// tile at x 10 with width 16 contains x from 10 up to just under 26.
bool Contains(const RTile& t, double x, double y) {
  return t.x <= x && x < t.x + t.width && t.y <= y && y < t.y + t.height;
}

// Runs `body` on the tile named by the first argument, or reports that it is missing.
template <class F>
void WithTile(CallContext& call, F body) {
  // The id is clamped to an int before the search; for a missing tile the error is reported and
  // body is never run.
  WithRuntime(call, [&](RuntimeCall& rc) {
    RTile* t = FindTile(rc, rc.ClampedInt(0));
    if (!t) {
      rc.call.engine.ReportError("Tile does not exist.", false);
      return;
    }
    body(rc, *t);
  });
}

template <class F>
void RemoveTiles(const RuntimeCall& rc, F match) {
  // Erases every tile for which match holds and keeps the rest in order; with no room nothing
  // happens.
  if (std::vector<RTile>* tiles = Tiles(rc)) std::erase_if(*tiles, match);
}

// Each getter returns one field of the tile named by the first argument.
void TileGetX(CallContext& c) { WithTile(c, [](RuntimeCall& rc, RTile& t) { rc.Return(t.x); }); }
void TileGetY(CallContext& c) { WithTile(c, [](RuntimeCall& rc, RTile& t) { rc.Return(t.y); }); }
void TileGetLeft(CallContext& c) { WithTile(c, [](RuntimeCall& rc, RTile& t) { rc.Return(t.left); }); }
void TileGetTop(CallContext& c) { WithTile(c, [](RuntimeCall& rc, RTile& t) { rc.Return(t.top); }); }
void TileGetWidth(CallContext& c) { WithTile(c, [](RuntimeCall& rc, RTile& t) { rc.Return(t.width); }); }
void TileGetHeight(CallContext& c) { WithTile(c, [](RuntimeCall& rc, RTile& t) { rc.Return(t.height); }); }
void TileGetDepth(CallContext& c) { WithTile(c, [](RuntimeCall& rc, RTile& t) { rc.Return(t.depth); }); }
void TileGetVisible(CallContext& c) { WithTile(c, [](RuntimeCall& rc, RTile& t) { rc.Return(t.visible ? 1 : 0); }); }
void TileGetXscale(CallContext& c) { WithTile(c, [](RuntimeCall& rc, RTile& t) { rc.Return(t.horizontal_scale); }); }
void TileGetYscale(CallContext& c) { WithTile(c, [](RuntimeCall& rc, RTile& t) { rc.Return(t.vertical_scale); }); }
void TileGetBlend(CallContext& c) { WithTile(c, [](RuntimeCall& rc, RTile& t) { rc.Return(t.blend_colour); }); }
void TileGetAlpha(CallContext& c) { WithTile(c, [](RuntimeCall& rc, RTile& t) { rc.Return(t.alpha); }); }
// Sets the result to -1 before the search, so a missing tile both returns -1 and reports the
// error.
void TileGetBackground(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    rc.Return(-1);
    if (RTile* t = FindTile(rc, rc.ClampedInt(0))) rc.Return(t->background);
    else rc.call.engine.ReportError("Tile does not exist.", false);
  });
}

// The setters change the room's tile in place through the reference WithTile passes, and return
// nothing.
void TileSetPosition(CallContext& c) {
  WithTile(c, [](RuntimeCall& rc, RTile& t) {
    t.x = rc.Real(1);
    t.y = rc.Real(2);
  });
}
void TileSetVisible(CallContext& c) { WithTile(c, [](RuntimeCall& rc, RTile& t) { t.visible = rc.Truth(1); }); }
// The background index is checked before it is stored; an unknown one leaves the tile unchanged
// and reports the error.
void TileSetBackground(CallContext& c) {
  WithTile(c, [](RuntimeCall& rc, RTile& t) {
    if (!rc.game.data.backgrounds.Exists(rc.ClampedInt(1))) {
      rc.call.engine.ReportError("Background does not exist.", false);
      return;
    }
    t.background = rc.ClampedInt(1);
  });
}
// The four region values are stored as given after clamping to int.
void TileSetRegion(CallContext& c) {
  WithTile(c, [](RuntimeCall& rc, RTile& t) {
    t.left = rc.ClampedInt(1);
    t.top = rc.ClampedInt(2);
    t.width = rc.ClampedInt(3);
    t.height = rc.ClampedInt(4);
  });
}
void TileSetDepth(CallContext& c) { WithTile(c, [](RuntimeCall& rc, RTile& t) { t.depth = rc.Real(1); }); }
void TileSetScale(CallContext& c) {
  WithTile(c, [](RuntimeCall& rc, RTile& t) {
    t.horizontal_scale = rc.Real(1);
    t.vertical_scale = rc.Real(2);
  });
}
// The colour argument goes through ColourArgument before it is stored.
void TileSetBlend(CallContext& c) { WithTile(c, [](RuntimeCall& rc, RTile& t) { t.blend_colour = ColourArgument(rc.Real(1)); }); }
void TileSetAlpha(CallContext& c) { WithTile(c, [](RuntimeCall& rc, RTile& t) { t.alpha = rc.Real(1); }); }

// Returns -1 unless a tile is added. The arguments in order are background, left, top, width,
// height, x, y and depth; all other fields keep the defaults of RTile.
void TileAdd(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    rc.Return(-1);
    if (!rc.game.data.backgrounds.Exists(rc.ClampedInt(0))) {
      rc.call.engine.ReportError("Background does not exist.", false);
      return;
    }
    std::vector<RTile>* tiles = Tiles(rc);
    if (!tiles) return;
    RTile t;
    t.background = rc.ClampedInt(0);
    t.left = rc.ClampedInt(1);
    t.top = rc.ClampedInt(2);
    t.width = rc.ClampedInt(3);
    t.height = rc.ClampedInt(4);
    t.x = rc.Real(5);
    t.y = rc.Real(6);
    t.depth = rc.Real(7);
    // The game-wide counter is incremented before use; e.g. with last_tile_id at 10000 the new
    // tile gets 10001, and the next add gets 10002.
    t.id = ++rc.game.runtime.last_tile_id;
    tiles->push_back(t);
    rc.Return(t.id);
  });
}

void TileDelete(CallContext& c) {
  WithTile(c, [](RuntimeCall& rc, RTile& t) {
    // The id is copied first, because erasing moves the vector's elements and leaves t no longer
    // pointing at this tile.
    const int32_t id = t.id;
    RemoveTiles(rc, [id](const RTile& x) { return x.id == id; });
  });
}

void TileExists(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) { rc.Return(FindTile(rc, rc.ClampedInt(0)) ? 1 : 0); });
}

// Returns the id of the first tile in list order that contains the point. With the third argument
// true only depths below 0 match, otherwise only depths of 0 or more; no match gives -1.
void TileFind(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    rc.Return(-1);
    std::vector<RTile>* tiles = Tiles(rc);
    if (!tiles) return;
    const bool foreground = rc.Truth(2);
    for (const RTile& t : *tiles)
      if (Contains(t, rc.Real(0), rc.Real(1)) && (foreground ? t.depth < 0 : t.depth >= 0)) {
        rc.Return(t.id);
        return;
      }
  });
}

// Deletes every tile that matches, not only the first; here foreground means depth ≤ 0, so a tile
// at depth 0 matches whichever flag is passed.
void TileDeleteAt(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    const double x = rc.Real(0), y = rc.Real(1);
    const bool foreground = rc.Truth(2);
    RemoveTiles(rc, [&](const RTile& t) { return Contains(t, x, y) && (foreground ? t.depth <= 0 : t.depth >= 0); });
  });
}

// A layer is the set of tiles whose depth equals the given double exactly.
template <class F>
void ForLayer(const RuntimeCall& rc, double depth, F f) {
  if (std::vector<RTile>* tiles = Tiles(rc))
    for (RTile& t : *tiles)
      if (t.depth == depth) f(t);
}

// Hiding and showing only change the visible flag of the layer's tiles.
void TileLayerHide(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) { ForLayer(rc, rc.Real(0), [](RTile& t) { t.visible = false; }); });
}
void TileLayerShow(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) { ForLayer(rc, rc.Real(0), [](RTile& t) { t.visible = true; }); });
}
void TileLayerDelete(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    const double depth = rc.Real(0);
    RemoveTiles(rc, [depth](const RTile& t) { return t.depth == depth; });
  });
}
// Both offsets are added to the position of every tile at that depth.
void TileLayerShift(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    ForLayer(rc, rc.Real(0), [&](RTile& t) {
      t.x += rc.Real(1);
      t.y += rc.Real(2);
    });
  });
}
// Works like tile_find, but within one depth: argument 0 is the layer and arguments 1 and 2 the
// point. The first match in list order wins, else -1.
void TileLayerFind(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    rc.Return(-1);
    std::vector<RTile>* tiles = Tiles(rc);
    if (!tiles) return;
    for (const RTile& t : *tiles)
      if (t.depth == rc.Real(0) && Contains(t, rc.Real(1), rc.Real(2))) {
        rc.Return(t.id);
        return;
      }
  });
}
// Removes every tile of the layer that contains the point.
void TileLayerDeleteAt(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    const double depth = rc.Real(0), x = rc.Real(1), y = rc.Real(2);
    RemoveTiles(rc, [&](const RTile& t) { return t.depth == depth && Contains(t, x, y); });
  });
}
// Moves every tile of the layer to the depth in argument 1; a later call with the old depth finds
// none of them.
void TileLayerDepth(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) { ForLayer(rc, rc.Real(0), [&](RTile& t) { t.depth = rc.Real(1); }); });
}

// Each count matches the arguments its handler reads; e.g. tile_add reads indices 0 to 7.
constexpr FunctionSpec kTileFunctions[] = {
    {"tile_get_x", 1, TileGetX},
    {"tile_get_y", 1, TileGetY},
    {"tile_get_left", 1, TileGetLeft},
    {"tile_get_top", 1, TileGetTop},
    {"tile_get_width", 1, TileGetWidth},
    {"tile_get_height", 1, TileGetHeight},
    {"tile_get_depth", 1, TileGetDepth},
    {"tile_get_visible", 1, TileGetVisible},
    {"tile_get_xscale", 1, TileGetXscale},
    {"tile_get_yscale", 1, TileGetYscale},
    {"tile_get_blend", 1, TileGetBlend},
    {"tile_get_alpha", 1, TileGetAlpha},
    {"tile_get_background", 1, TileGetBackground},
    {"tile_set_position", 3, TileSetPosition},
    {"tile_set_visible", 2, TileSetVisible},
    {"tile_set_background", 2, TileSetBackground},
    {"tile_set_region", 5, TileSetRegion},
    {"tile_set_depth", 2, TileSetDepth},
    {"tile_set_scale", 3, TileSetScale},
    {"tile_set_blend", 2, TileSetBlend},
    {"tile_set_alpha", 2, TileSetAlpha},
    {"tile_add", 8, TileAdd},
    {"tile_delete", 1, TileDelete},
    {"tile_exists", 1, TileExists},
    {"tile_find", 3, TileFind},
    {"tile_delete_at", 3, TileDeleteAt},
    {"tile_layer_hide", 1, TileLayerHide},
    {"tile_layer_show", 1, TileLayerShow},
    {"tile_layer_delete", 1, TileLayerDelete},
    {"tile_layer_shift", 3, TileLayerShift},
    {"tile_layer_find", 3, TileLayerFind},
    {"tile_layer_delete_at", 3, TileLayerDeleteAt},
    {"tile_layer_depth", 2, TileLayerDepth},
};

}  // namespace

// Adds every entry of the table above to the registry.
void RegisterTileFunctions(FunctionRegistry& registry) { registry.RegisterTable(kTileFunctions); }

}  // namespace qv
