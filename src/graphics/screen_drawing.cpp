/*
 * Draws the current room once per frame. DrawScreen moves followed views, maps the mouse through
 * the views and sorts instances and tiles by depth. Then, for every visible view (or the whole
 * room without views), it sets viewport and projection and calls DrawRoomRect. DrawRoomRect
 * clears, draws background layers and hands a RoomMergeSource to MergeSourceByDepth for tiles,
 * instances and particle systems. After that it draws foregrounds and the cursor. A draw event may
 * change or end the room at any point, so the loops recheck that the room is still current and the
 * source keeps event runs alive until its drawing ends.
 */
#include "graphics/screen_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/numbers.h"
#include "graphics/colour.h"
#include "graphics/d3d_drawing.h"
#include "graphics/depth_merge.h"
#include "graphics/device.h"
#include "graphics/game_textures.h"
#include "graphics/graphics_state.h"
#include "graphics/quads.h"
#include "graphics/sprite_drawing.h"
#include "graphics/window_ops.h"
#include "platform/game_window.h"
#include "runtime/event_index.h"
#include "runtime/events.h"
#include "runtime/game.h"
#include "runtime/indexed_events.h"

namespace qv {

namespace {

void SortTiles(std::vector<RTile>& tiles) {
  // The check avoids re-sorting a list that is usually already in order. The stable sort keeps
  // equal-depth tiles in their placed order, deepest (largest depth) first.
  if (std::is_sorted(tiles.begin(), tiles.end(), [](const RTile& a, const RTile& b) { return a.depth > b.depth; }))
    return;
  std::stable_sort(tiles.begin(), tiles.end(), [](const RTile& a, const RTile& b) { return a.depth > b.depth; });
}

CInstance* FollowedInstance(Game& game, RuntimeRoom& room, int32_t object) {
  // Values at or above the first instance id name one instance. Smaller non-negative values name
  // an object, and the first unmarked instance in its family list is followed.
  if (object >= sel::kFirstInstanceId) {
    CInstance* inst = room.FindActive(object);
    return inst && !inst->marked ? inst : nullptr;
  }
  if (object < 0) return nullptr;
  for (CInstance* inst : room.FamilyList(object))
    if (!inst->marked) return inst;
  return nullptr;
}

// The depths at which 3D mode draws the room's layers; 2D drawing stays at 0.
constexpr double kNearestRoomDepth = 11000;
// Larger depth is farther. Room items are clamped to kNearestRoomDepth so that even very deep ones
// stay in front of the backgrounds, while foregrounds and cursor sit nearer still.
constexpr double kBackgroundDepth = 12000;
constexpr double kForegroundDepth = -12000;
constexpr double kCursorDepth = -13000;

// Gives MergeSourceByDepth the room's tiles, instances and particle systems for a single
// DrawRoomRect call. It lives only for that call, and the rectangle it is given culls tiles.
class RoomMergeSource final : public DepthMergeSource {
 public:
  // newest_id_ records the last instance id at the start, so instances created by draw events
  // during this drawing can be recognised by their larger ids.
  RoomMergeSource(Game& game, RuntimeRoom& room, double left, double top, double right, double bottom)
      : game_(game), room_(room), left_(left), top_(top), right_(right), bottom_(bottom),
        newest_id_(game.runtime.last_instance_id) {}

  size_t TileCount() override { return room_.settings.tiles.size(); }
  bool TileShown(size_t i) override { return room_.settings.tiles[i].visible; }
  double TileDepth(size_t i) override { return room_.settings.tiles[i].depth; }
  void DrawTile(size_t i) override {
    const RTile& t = room_.settings.tiles[i];
    const double x1 = t.x, x2 = t.x + t.width * t.horizontal_scale;
    const double y1 = t.y, y2 = t.y + t.height * t.vertical_scale;
    // Scales may be negative, so the tile's extent is taken with min and max before it is culled
    // against the drawn rectangle.
    if (std::max(x1, x2) < left_ || std::min(x1, x2) > right_ || std::max(y1, y2) < top_ || std::min(y1, y2) > bottom_)
      return;
    if (!game_.data.backgrounds.Exists(t.background)) return;
    SetDrawDepth(*game_.graphics, std::min(t.depth, kNearestRoomDepth));
    QuadPlacement p{t.x, t.y, t.horizontal_scale, t.vertical_scale, 0, t.blend_colour, t.alpha};
    // The tile is the (left, top, width, height) part of its background, placed with its scales
    // and no turn.
    DrawTexturePart(*game_.graphics, BackgroundTexture(game_, t.background), t.left, t.top, t.width, t.height, p);
  }

  size_t InstanceCount() override { return room_.InstanceCount(); }
  // Instances made while drawing wait for the next frame; those with neither a draw
  // event nor a sprite draw nothing and are passed over.
  bool InstanceShown(size_t i) override { return Shown(room_.InstanceAt(i)); }
  size_t NextShownInstance(size_t i) override {
    const size_t count = room_.InstanceCount();
    // When the room can show nothing, the whole list is skipped by reporting its end.
    if (NothingShown()) return count;
    while (i < count && !Shown(room_.InstanceAt(i))) ++i;
    return i;
  }
  double InstanceDepth(size_t i) override { return room_.InstanceAt(i)->depth; }
  void DrawInstance(size_t i) override {
    CInstance* inst = room_.InstanceAt(i);
    SetDrawDepth(*game_.graphics, std::min(inst->depth, kNearestRoomDepth));
    // Before the event index exists, each instance looks its draw event up in the game data;
    // afterwards the cached run is used. An instance with a draw event draws only through it, and
    // the sprite is the fallback.
    if (!Indexed()) {
      if (HasEvent(game_.data, inst->object_index, kEventDraw, 0)) return PerformEvent(game_, inst, inst, kEventDraw, 0);
    } else if (const IndexedEventRun* run = DrawRunOf(inst->object_index)) {
      return run->Perform(inst);
    }
    if (!game_.data.sprites.Exists(inst->sprite_index)) return;
    // Clamping before the cast keeps huge image indices within int64_t.
    const int64_t subimage = int64_t(std::clamp(std::floor(inst->image_index), -9e15, 9e15));
    QuadPlacement p{inst->x, inst->y, inst->image_xscale, inst->image_yscale, inst->image_angle, inst->image_blend,
                    inst->image_alpha};
    DrawSpriteExt(game_, inst->sprite_index, subimage, p);
  }

  double FirstSystemDepth() override {
    auto& f = game_.graphics->particles.next_depth;
    // next_depth gives the next system depth below its argument, so INFINITY yields the first;
    // with no callback there are no systems.
    return f ? f(INFINITY) : kNoSystemDepth;
  }
  double NextSystemDepthBelow(double depth) override {
    auto& f = game_.graphics->particles.next_depth;
    return f ? f(depth) : kNoSystemDepth;
  }
  void DrawSystems(double depth) override {
    auto& f = game_.graphics->particles.draw_at_depth;
    SetDrawDepth(*game_.graphics, std::min(depth, kNearestRoomDepth));
    if (f) f(depth);
  }

 private:
  bool Shown(const CInstance* inst) {
    // Marked, hidden and inactive instances are not drawn, and neither are those made since this
    // drawing began.
    if (!inst || inst->marked || !inst->visible || inst->inactive) return false;
    if (inst->id > newest_id_ && inst->id <= game_.runtime.last_instance_id) return false;
    return HasDrawEvent(*inst) || game_.data.sprites.Exists(inst->sprite_index);
  }
  // A game drawn before it started has no index yet.
  bool Indexed() const { return game_.runtime.event_index.Version() != 0; }
  bool HasDrawEvent(const CInstance& inst) {
    if (!Indexed()) return HasEvent(game_.data, inst.object_index, kEventDraw, 0);
    return DrawRunOf(inst.object_index) != nullptr;
  }
  // Asked for every instance: the draw event's run by object, made again when a draw event
  // rebuilt the index. Between draws the event context is the one around the drawing, as
  // the run expects.
  const IndexedEventRun* DrawRunOf(int32_t object) {
    // Asked again for the instance it was last asked for when that one is drawn, and
    // instances of one object tend to come together.
    if (object == last_object_ && game_.runtime.event_index.Version() == draws_version_) return last_run_;
    return FindDrawRun(object);
  }
  const IndexedEventRun* FindDrawRun(int32_t object) {
    const EventIndex& index = game_.runtime.event_index;
    // The table is rebuilt only when the index's version changes, for example when a draw event
    // has rebuilt the index.
    if (index.Version() != draws_version_) {
      draws_version_ = index.Version();
      // A run may be under way: its table lives on until the drawing ends.
      retired_runs_.push_back(std::move(draw_runs_));
      // One slot per object; handlers whose object ids fall outside the table are dropped.
      draw_runs_ = std::vector<std::optional<IndexedEventRun>>(size_t(std::max(0, game_.data.objects.Count())));
      for (const IndexedHandler& h : index.Handlers(kEventDraw, 0))
        if (h.object >= 0 && size_t(h.object) < draw_runs_.size())
          draw_runs_[size_t(h.object)].emplace(game_, h, kEventDraw, 0);
    }
    last_object_ = object;
    // Objects out of range or without a draw handler get nullptr, which sends DrawInstance to the
    // sprite fallback.
    last_run_ = object < 0 || size_t(object) >= draw_runs_.size() || !draw_runs_[size_t(object)]
                    ? nullptr
                    : &*draw_runs_[size_t(object)];
    return last_run_;
  }
  // Without draw events nothing can change while the room draws, so without sprites no
  // instance is shown and none need be looked at; asked once per drawing.
  bool NothingShown() {
    // Cached as −1 unknown, 0 false and 1 true. If it is first computed before the index exists,
    // it is false.
    if (nothing_shown_ < 0)
      nothing_shown_ = Indexed() && game_.runtime.event_index.Handlers(kEventDraw, 0).empty() && !AnySprite();
    return nothing_shown_ != 0;
  }
  bool AnySprite() const {
    // Every sprite slot is checked, since ids may have gaps.
    for (int32_t s = 0; s < game_.data.sprites.Count(); ++s)
      if (game_.data.sprites.Exists(s)) return true;
    return false;
  }

  Game& game_;
  RuntimeRoom& room_;
  double left_, top_, right_, bottom_;
  int32_t newest_id_;
  uint64_t draws_version_ = 0;
  std::vector<std::optional<IndexedEventRun>> draw_runs_;
  // Old tables are kept until the source is destroyed at the end of DrawRoomRect. Moving a vector
  // keeps its elements in place, so a pointer held by a run in progress stays valid.
  std::vector<std::vector<std::optional<IndexedEventRun>>> retired_runs_;
  int32_t last_object_ = -1;  // with the run for it in the table of draws_version_
  const IndexedEventRun* last_run_ = nullptr;
  int8_t nothing_shown_ = -1;  // not yet known
};

void DrawBackgroundLayers(Game& game, const CRoom& room, bool foreground, double left, double top, double right,
                          double bottom) {
  for (const CBack& back : room.backgrounds) {
    // Each layer is tiled to cover the drawn rectangle as far as its tiling flags allow.
    if (!back.visible || back.foreground != foreground || !game.data.backgrounds.Exists(back.background)) continue;
    QuadPlacement p{back.x, back.y, back.horizontal_scale, back.vertical_scale, 0, back.blend_colour, back.alpha};
    DrawTextureTiled(*game.graphics, BackgroundTexture(game, back.background), back.tile_horizontally,
                     back.tile_vertically, 0, 0, p, {left, top, right - left, bottom - top});
  }
}

// Region size for the room: the room, or the extent of its visible views.
void RoomRegionSize(const Game& game, const CRoom& room, int32_t& w, int32_t& h) {
  w = room.width;
  h = room.height;
  if (room.enable_views) {
    // With views, the extent starts at 8 × 8, and 64-bit sums keep a large port offset plus width
    // from overflowing before the cap at INT32_MAX. Example: ports (0, 0, 640, 480) and (640, 0,
    // 320, 240) give 960 × 480.
    int64_t vw = 8, vh = 8;
    for (const CView& v : room.views) {
      if (!v.visible) continue;
      vw = std::max<int64_t>(vw, int64_t(v.port_x) + v.port_width);
      vh = std::max<int64_t>(vh, int64_t(v.port_y) + v.port_height);
    }
    w = int32_t(std::min<int64_t>(vw, INT32_MAX));
    h = int32_t(std::min<int64_t>(vh, INT32_MAX));
  }
  DisplayMode screen = game.graphics->window.CurrentDisplayMode();
  // The size is then held to the screen's display mode and to at least 1 × 1.
  w = std::max(1, std::min(w, screen.width));
  h = std::max(1, std::min(h, screen.height));
}

}  // namespace

void SetupRoomRegion(Game& game) {
  if (!game.graphics || !game.runtime.current) return;
  GraphicsState& g = *game.graphics;
  int32_t w = 0, h = 0;
  RoomRegionSize(game, game.runtime.current->settings, w, h);
  // An unchanged size leaves the window and the used area alone. Otherwise the region, default
  // window and used area are set in that order.
  if (w == g.win.region_w && h == g.win.region_h) return;
  SetRegionSize(g, w, h, true);
  DefaultWindow(g);
  SetUsedArea(g, w, h);
}

void UpdateViews(Game& game) {
  GraphicsState& g = *game.graphics;
  RuntimeRoom* room = game.runtime.current;
  if (!room) return;
  CRoom& s = room->settings;
  if (!s.enable_views) {
    // Without views, all eight mouse map entries are reset.
    for (size_t i = 0; i < 8; ++i) g.mouse_map[i] = MouseMapEntry{};
    return;
  }
  for (CView& view : s.views) {
    if (!view.visible || view.object_followed < 0) continue;
    CInstance* inst = FollowedInstance(game, *room, view.object_followed);
    if (!inst) continue;
    // Views follow the rounded position of the instance, with the room's size passed along.
    FollowPosition(view, RoundSaturate(inst->x), RoundSaturate(inst->y), s.width, s.height);
  }
  // The mouse map is rebuilt after the views have followed, so it matches their new positions.
  for (size_t i = 0; i < 8; ++i) g.mouse_map[i] = s.views[i].visible ? EntryOfView(s.views[i]) : MouseMapEntry{};
}

void UpdateRoomMouse(Game& game) {
  if (!game.graphics) return;
  int32_t rx = 0, ry = 0;
  RegionMouse(*game.graphics, rx, ry);
  // Region coordinates go through the views' map, so UpdateViews must have run first.
  IntPoint p = RegionToRoomThroughViews(game.graphics->mouse_map, rx, ry);
  game.runtime.mouse_x = p.x;
  game.runtime.mouse_y = p.y;
}

void DrawRoomRect(Game& game, double left, double top, double right, double bottom) {
  GraphicsState& g = *game.graphics;
  RuntimeRoom* room = game.runtime.current;
  if (!room) return;
  // In 3D the depth buffer is cleared for each drawn rectangle, so each view starts with empty
  // depth.
  if (g.switches.mode_3d) g.device.ClearDepth();
  if (room->settings.draw_background_colour) g.device.Clear(ToDeviceColour(room->settings.background_colour, 1));
  SetDrawDepth(g, kBackgroundDepth);
  DrawBackgroundLayers(game, room->settings, false, left, top, right, bottom);
  RoomMergeSource source(game, *room, left, top, right, bottom);
  MergeSourceByDepth(source);
  // A draw event may have ended the room.
  if (game.runtime.current != room) return;
  // Foregrounds and the cursor come only after the merge, nearer than the room's clamped items.
  SetDrawDepth(g, kForegroundDepth);
  DrawBackgroundLayers(game, room->settings, true, left, top, right, bottom);
  SetDrawDepth(g, kCursorDepth);
  if (game.data.sprites.Exists(game.runtime.cursor_sprite)) {
    int32_t rx = 0, ry = 0;
    RegionMouse(g, rx, ry);
    IntPoint m = RegionToRoomThroughViews(g.mouse_map, rx, ry);
    // cursor_image, advanced once per DrawScreen, animates the cursor's subimage.
    DrawSpritePlain(game, game.runtime.cursor_sprite, int64_t(g.cursor_image), m.x, m.y);
  }
}

std::string RoomCaption(const Game& game) {
  const GameRuntime& rt = game.runtime;
  std::string caption = rt.current ? rt.current->settings.caption : std::string();
  // The score appears once it has been set or once it is positive.
  if (rt.show_score && (rt.score_shown_set || rt.score > 0)) caption += " " + rt.caption_score + std::to_string(rt.score);
  if (rt.show_lives) caption += " " + rt.caption_lives + std::to_string(rt.lives);
  // Health is rounded for the caption.
  if (rt.show_health) caption += " " + rt.caption_health + std::to_string(RoundSaturate(rt.health));
  return caption;
}

void DrawScreen(Game& game) {
  if (!game.graphics || !game.runtime.current) return;
  GraphicsState& g = *game.graphics;
  RuntimeRoom* room = game.runtime.current;
  UpdateViews(game);
  UpdateRoomMouse(game);
  // Depth sorting happens before any drawing, so the merge sees instances and tiles in depth
  // order.
  room->SortByDepth(game.runtime.depth_writes);
  SortTiles(room->settings.tiles);
  const CRoom& s = room->settings;
  if (s.enable_views) {
    // With views, the whole region is first cleared to the window colour, so parts that no port
    // covers show it.
    g.device.Clear(ToDeviceColour(g.win.window_colour, 1));
    for (int32_t i = 0; i < kRoomLayerCount; ++i) {
      // Stops as soon as a draw event has left the room.
      if (game.runtime.current != room) break;
      // A copy, so draw events run while this view draws cannot change the values used for it.
      const CView v = room->settings.views[size_t(i)];
      if (!v.visible) continue;
      // view_current tells code that runs during drawing which view is being drawn.
      game.runtime.view_current = i;
      SetViewport(g, v.port_x, v.port_y, v.port_width, v.port_height);
      SetViewProjection(g, v.view_x, v.view_y, v.view_width, v.view_height, v.angle);
      if (std::fabs(v.angle) < 0.01) {
        DrawRoomRect(game, v.view_x, v.view_y, double(v.view_x) + v.view_width, double(v.view_y) + v.view_height);
      } else {
        // A turned view's rectangle is widened by half its height on each side horizontally and
        // half its width vertically, which covers any turn. Example: a 640 × 480 view at (0, 0)
        // draws (−240, −320) to (880, 800).
        DrawRoomRect(game, double(v.view_x) - v.view_height / 2, double(v.view_y) - v.view_width / 2,
                     double(v.view_x) + v.view_width + v.view_height / 2,
                     double(v.view_y) + v.view_height + v.view_width / 2);
      }
    }
    // After the views, the viewport and camera are reset to cover the whole region.
    SetViewport(g, 0, 0, g.win.region_w, g.win.region_h);
    SetViewProjection(g, 0, 0, g.win.region_w, g.win.region_h, 0);
  } else {
    game.runtime.view_current = 0;
    SetViewport(g, 0, 0, s.width, s.height);
    SetViewProjection(g, 0, 0, s.width, s.height, 0);
    DrawRoomRect(game, 0, 0, s.width, s.height);
  }
  g.window.SetCaption(RoomCaption(game));
  game.runtime.view_current = 0;
  g.cursor_image += 1;
}

}  // namespace qv
