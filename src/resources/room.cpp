/*
 * Reads and writes one room record in a fixed field order: version, room settings, a counted run
 * of background layers, a counted run of views, then counted instances and tiles. Read starts from
 * a default room, so anything the record does not hold (layers past the stored count, scales,
 * blend colour, alpha, view angle) keeps its default. Read calls ApplyStretch last to derive layer
 * scales from the room size and the background pictures passed in. Write always emits all
 * kRoomLayerCount layers and views, so a room read with fewer layers is written back with defaults
 * filling the rest.
 */
#include "resources/room.h"

#include "base/cstream.h"
#include "resources/background.h"
#include "resources/read_checks.h"
#include "resources/resource_array.h"

namespace qv {

namespace {

// Per-instance byte minimum handed to ReadCount with the instance count: five 4-byte items (x, y,
// object, id and the creation code string).
constexpr size_t kMinInstanceBytes = 5 * 4;
// Per-tile byte minimum for ReadCount: the nine integers each tile stores.
constexpr size_t kTileBytes = 9 * 4;

// Resetting first puts the unstored fields (scales, blend colour, alpha) back to their defaults;
// the read order must match WriteBack exactly.
void ReadBack(CStream& s, CBack& b) {
  b = CBack();
  b.visible = s.ReadBoolean();
  b.foreground = s.ReadBoolean();
  b.background = s.ReadInteger();
  b.x = s.ReadInteger();
  b.y = s.ReadInteger();
  b.tile_horizontally = s.ReadBoolean();
  b.tile_vertically = s.ReadBoolean();
  b.horizontal_speed = s.ReadInteger();
  b.vertical_speed = s.ReadInteger();
  b.stretch = s.ReadBoolean();
}

// The double position and speed fields pass through StoredInteger before WriteInteger; the scales
// are not written because ApplyStretch recomputes them on every Read.
void WriteBack(CStream& s, const CBack& b) {
  s.WriteBoolean(b.visible);
  s.WriteBoolean(b.foreground);
  s.WriteInteger(b.background);
  s.WriteInteger(StoredInteger(b.x));
  s.WriteInteger(StoredInteger(b.y));
  s.WriteBoolean(b.tile_horizontally);
  s.WriteBoolean(b.tile_vertically);
  s.WriteInteger(StoredInteger(b.horizontal_speed));
  s.WriteInteger(StoredInteger(b.vertical_speed));
  s.WriteBoolean(b.stretch);
}

// The view angle is not stored, so it stays 0 from the reset.
void ReadView(CStream& s, CView& v) {
  v = CView();
  v.visible = s.ReadBoolean();
  v.view_x = s.ReadInteger();
  v.view_y = s.ReadInteger();
  v.view_width = s.ReadInteger();
  v.view_height = s.ReadInteger();
  v.port_x = s.ReadInteger();
  v.port_y = s.ReadInteger();
  v.port_width = s.ReadInteger();
  v.port_height = s.ReadInteger();
  v.horizontal_border = s.ReadInteger();
  v.vertical_border = s.ReadInteger();
  v.horizontal_speed = s.ReadInteger();
  v.vertical_speed = s.ReadInteger();
  v.object_followed = s.ReadInteger();
}

void WriteView(CStream& s, const CView& v) {
  s.WriteBoolean(v.visible);
  s.WriteInteger(v.view_x);
  s.WriteInteger(v.view_y);
  s.WriteInteger(v.view_width);
  s.WriteInteger(v.view_height);
  s.WriteInteger(v.port_x);
  s.WriteInteger(v.port_y);
  s.WriteInteger(v.port_width);
  s.WriteInteger(v.port_height);
  s.WriteInteger(v.horizontal_border);
  s.WriteInteger(v.vertical_border);
  s.WriteInteger(v.horizontal_speed);
  s.WriteInteger(v.vertical_speed);
  s.WriteInteger(v.object_followed);
}

// Accepts 0 to 8 inclusive; a larger count would index past the fixed backgrounds and views
// arrays.
bool ValidLayerCount(int32_t n) { return n >= 0 && n <= kRoomLayerCount; }

}  // namespace

// An early false return leaves the fields read so far in place, not a default room.
bool CRoom::Read(CStream& s, const ResourceArray<CBackground>& backgrounds_array) {
  *this = CRoom();
  if (s.ReadInteger() != kVersion) return false;
  caption = s.ReadString();
  width = s.ReadInteger();
  height = s.ReadInteger();
  speed = s.ReadInteger();
  persistent = s.ReadBoolean();
  background_colour = s.ReadInteger();
  draw_background_colour = s.ReadBoolean();
  creation_code = s.ReadString();

  const int32_t layer_count = s.ReadInteger();
  if (!ValidLayerCount(layer_count)) return false;
  // Only the first layer_count layers are filled; for example, a count of 3 reads backgrounds[0]
  // to [2], and layers 3 to 7 keep the CBack defaults.
  for (int32_t i = 0; i < layer_count; ++i) ReadBack(s, backgrounds[size_t(i)]);
  enable_views = s.ReadBoolean();
  const int32_t view_count = s.ReadInteger();
  if (!ValidLayerCount(view_count)) return false;
  for (int32_t i = 0; i < view_count; ++i) ReadView(s, views[size_t(i)]);

  instances.resize(size_t(ReadCount(s, kMinInstanceBytes)));
  for (RoomInstance& inst : instances) {
    inst.x = s.ReadInteger();
    inst.y = s.ReadInteger();
    inst.object = s.ReadInteger();
    inst.id = s.ReadInteger();
    inst.creation_code = s.ReadString();
  }
  tiles.resize(size_t(ReadCount(s, kTileBytes)));
  for (RTile& tile : tiles) {
    tile.x = s.ReadInteger();
    tile.y = s.ReadInteger();
    tile.background = s.ReadInteger();
    tile.left = s.ReadInteger();
    tile.top = s.ReadInteger();
    tile.width = s.ReadInteger();
    tile.height = s.ReadInteger();
    tile.depth = s.ReadInteger();
    tile.id = s.ReadInteger();
  }
  // Must follow the reads of width, height and the layers, because the scales are computed from
  // all of them.
  ApplyStretch(backgrounds_array);
  return true;
}

void CRoom::Write(CStream& s) const {
  s.WriteInteger(kVersion);
  s.WriteString(caption);
  s.WriteInteger(width);
  s.WriteInteger(height);
  s.WriteInteger(speed);
  s.WriteBoolean(persistent);
  s.WriteInteger(background_colour);
  s.WriteBoolean(draw_background_colour);
  s.WriteString(creation_code);
  // The constant 8 is written instead of a stored count, and the range loop over the std::array
  // writes exactly 8 entries, so the count and the entries agree.
  s.WriteInteger(kRoomLayerCount);
  for (const CBack& b : backgrounds) WriteBack(s, b);
  s.WriteBoolean(enable_views);
  s.WriteInteger(kRoomLayerCount);
  for (const CView& v : views) WriteView(s, v);
  s.WriteInteger(int32_t(instances.size()));
  for (const RoomInstance& inst : instances) {
    s.WriteInteger(StoredInteger(inst.x));
    s.WriteInteger(StoredInteger(inst.y));
    s.WriteInteger(inst.object);
    s.WriteInteger(inst.id);
    s.WriteString(inst.creation_code);
  }
  s.WriteInteger(int32_t(tiles.size()));
  for (const RTile& tile : tiles) {
    s.WriteInteger(StoredInteger(tile.x));
    s.WriteInteger(StoredInteger(tile.y));
    s.WriteInteger(tile.background);
    s.WriteInteger(tile.left);
    s.WriteInteger(tile.top);
    s.WriteInteger(tile.width);
    s.WriteInteger(tile.height);
    s.WriteInteger(StoredInteger(tile.depth));
    s.WriteInteger(tile.id);
  }
}

// Each call sets the scales from scratch, so a layer whose stretch flag has been cleared goes back
// to 1. For example, a 640x480 room over a 320x240 picture gets scales 2 and 2. When Get yields
// null, or a picture dimension is 0, that scale stays 1.
void CRoom::ApplyStretch(const ResourceArray<CBackground>& backgrounds_array) {
  for (CBack& b : backgrounds) {
    b.horizontal_scale = 1;
    b.vertical_scale = 1;
    if (!b.stretch) continue;
    const CBackground* picture = backgrounds_array.Get(b.background);
    if (!picture) continue;
    if (picture->image.width > 0) b.horizontal_scale = double(width) / picture->image.width;
    if (picture->image.height > 0) b.vertical_scale = double(height) / picture->image.height;
  }
}

}  // namespace qv
