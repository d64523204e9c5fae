// Rooms of a written project: layers, views, placed instances and tiles.
#include "project/project_writer_parts.h"
#include "resources/read_checks.h"

namespace qv {

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Passes the value through StoredInteger and prints the result as decimal text; used for
// coordinates, speeds and depths.
std::string Int(double v) { return std::to_string(StoredInteger(v)); }

// Layers and views the reader fills with a table's defaults; an absent one keeps the
// record's own defaults. Only layers up to the last that differs from those are written.
void WriteLayers(ProjectWriter& w, TomlWriter& t, const CRoom& room) {
  // last stays -1 when every layer equals a default CBack, and then no "backgrounds" table is
  // written. If layers 0 and 2 differ, last is 2 and layer 1 is written as an empty table, so
  // every layer keeps its index.
  int last = -1;
  for (int i = 0; i < kRoomLayerCount; ++i)
    if (!(room.backgrounds[size_t(i)] == CBack())) last = i;
  for (int i = 0; i <= last; ++i) {
    const CBack& b = room.backgrounds[size_t(i)];
    Fields f;
    // -1 means the layer shows no background, so a reference is written only for a set index.
    if (b.background != -1) f.push_back({"background", w.Reference(Kind::kBackground, b.background)});
    if (!b.visible) f.push_back({"visible", "false"});
    if (b.foreground) f.push_back({"foreground", "true"});
    if (b.x != 0) f.push_back({"x", Int(b.x)});
    if (b.y != 0) f.push_back({"y", Int(b.y)});
    if (!b.tile_horizontally) f.push_back({"tile_horizontal", "false"});
    if (!b.tile_vertically) f.push_back({"tile_vertical", "false"});
    if (b.horizontal_speed != 0) f.push_back({"hspeed", Int(b.horizontal_speed)});
    if (b.vertical_speed != 0) f.push_back({"vspeed", Int(b.vertical_speed)});
    if (b.stretch) f.push_back({"stretch", "true"});
    // Each layer up to last gets its own table even when f is empty, because the reader matches
    // tables to layers by position.
    t.ArrayTable("backgrounds");
    for (const auto& [key, value] : f) t.Value(key, value);
  }
}

void WriteViews(ProjectWriter& w, TomlWriter& t, const CRoom& room) {
  int last = -1;
  for (int i = 0; i < kRoomLayerCount; ++i)
    if (!(room.views[size_t(i)] == CView())) last = i;
  for (int i = 0; i <= last; ++i) {
    const CView& v = room.views[size_t(i)];
    t.ArrayTable("views");
    if (!v.visible) t.Bool("visible", false);
    if (v.view_x != 0) t.Int("x", v.view_x);
    if (v.view_y != 0) t.Int("y", v.view_y);
    // A view's defaults are 640 by 480 and its port defaults to the view's own size. A 320 by 240
    // view with a 320 by 240 port therefore writes width and height but no port size.
    if (v.view_width != 640) t.Int("width", v.view_width);
    if (v.view_height != 480) t.Int("height", v.view_height);
    if (v.port_x != 0) t.Int("port_x", v.port_x);
    if (v.port_y != 0) t.Int("port_y", v.port_y);
    if (v.port_width != v.view_width) t.Int("port_width", v.port_width);
    if (v.port_height != v.view_height) t.Int("port_height", v.port_height);
    if (v.horizontal_border != 32) t.Int("hborder", v.horizontal_border);
    if (v.vertical_border != 32) t.Int("vborder", v.vertical_border);
    // Speeds and the followed object default to -1, so only other values are written.
    if (v.horizontal_speed != -1) t.Int("hspeed", v.horizontal_speed);
    if (v.vertical_speed != -1) t.Int("vspeed", v.vertical_speed);
    if (v.object_followed != -1) t.Value("follow", w.Reference(Kind::kObject, v.object_followed));
  }
}

void WriteRoom(ProjectWriter& w, const CRoom& room, const std::string& stem) {
  // Labels every warning raised for this room.
  const std::string where = "room " + stem;
  TomlWriter t;
  if (!room.caption.empty()) t.String("caption", room.caption);
  // Width, height and speed are always written, unlike the optional keys around them.
  t.Int("width", room.width);
  t.Int("height", room.height);
  t.Int("speed", room.speed);
  // This only warns; the speed is still written as it stands.
  if (room.speed < 1) w.Warn(where, "a speed below 1: packing refuses it");
  if (room.persistent) t.Bool("persistent", true);
  // Any colour outside 0..0xFFFFFF is masked on the next line, so 0x1000000 is stored as 0.
  if (room.background_colour < 0 || room.background_colour > 0xFFFFFF)
    w.Warn(where, "colour " + std::to_string(room.background_colour) + " lies outside 0..0xFFFFFF; only its low 24 bits are kept");
  t.Value("background_colour", TomlColour(room.background_colour & 0xFFFFFF));
  if (!room.draw_background_colour) t.Bool("draw_background_colour", false);
  if (room.enable_views) t.Bool("views_enabled", true);
  if (!room.creation_code.empty()) t.String("creation_code", room.creation_code);
  // Placed instances and tiles, one line each.
  std::string instances = "[";
  for (const RoomInstance& i : room.instances) {
    Fields f = {{"object", w.Reference(Kind::kObject, i.object)}, {"x", Int(i.x)}, {"y", Int(i.y)},
                {"id", std::to_string(i.id)}};
    if (!i.creation_code.empty()) f.push_back({"code", TomlString(i.creation_code)});
    // This only warns; the instance is still written with its id.
    if (i.id <= 100000) w.Warn(where, "an instance id of 100000 or less: packing refuses it");
    instances += "\n  " + TomlInlineTable(f) + ",";
  }
  if (!room.instances.empty()) t.Value("instances", instances + "\n]");
  std::string tiles = "[";
  for (const RTile& tile : room.tiles) {
    Fields f = {{"background", w.Reference(Kind::kBackground, tile.background)},
                {"x", Int(tile.x)}, {"y", Int(tile.y)}, {"left", std::to_string(tile.left)},
                {"top", std::to_string(tile.top)}, {"width", std::to_string(tile.width)},
                {"height", std::to_string(tile.height)}, {"depth", Int(tile.depth)},
                {"id", std::to_string(tile.id)}};
    // The background reference is the first entry of f, so removing it leaves out "background" for
    // a tile whose background is -1.
    if (tile.background == -1) f.erase(f.begin());
    if (tile.id <= 10000000) w.Warn(where, "a tile id of 10000000 or less: packing refuses it");
    tiles += "\n  " + TomlInlineTable(f) + ",";
  }
  if (!room.tiles.empty()) t.Value("tiles", tiles + "\n]");
  // Layers and views are array tables, so they come after every plain key. In TOML, a key written
  // after a table header belongs to that table.
  WriteLayers(w, t, room);
  WriteViews(w, t, room);
  // One file per room, named by the stem.
  w.WriteToml("rooms/" + stem + ".toml", t);
}

}  // namespace

// Rooms for which Get yields nothing are skipped, and each written room takes its stem from its
// index.
void WriteRooms(ProjectWriter& w) {
  for (int32_t i = 0; i < w.data.rooms.Count(); ++i)
    if (const CRoom* room = w.data.rooms.Get(i)) WriteRoom(w, *room, w.Stem(Kind::kRoom, i));
}

}  // namespace qv
