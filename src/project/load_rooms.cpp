// Rooms of a project: layers, views, placed instances and tiles.
#include "project/pack_error.h"
#include "project/project.h"
#include "project/toml_table.h"
#include "resources/room.h"

namespace qv {

namespace {

// Automatic ids count up from these values, so the first automatic instance id is 100001 and the
// first tile id is 10000001. Given ids must also be above them.
constexpr int32_t kFirstInstanceId = 100000;
constexpr int32_t kFirstTileId = 10000000;

// A layer refers to its background through project.Reference. By default it is visible, tiled both
// ways and not stretched.
qv::CBack LoadLayer(Project& project, const TomlTable& t) {
  t.CheckKeys({"background", "visible", "foreground", "x", "y", "tile_horizontal", "tile_vertical", "hspeed", "vspeed",
               "stretch"},
              project.errors);
  qv::CBack b;
  b.background = project.Reference(Kind::kBackground, t, "background");
  b.visible = t.Bool("visible", true);
  b.foreground = t.Bool("foreground", false);
  b.x = t.Int32("x", 0);
  b.y = t.Int32("y", 0);
  b.tile_horizontally = t.Bool("tile_horizontal", true);
  b.tile_vertically = t.Bool("tile_vertical", true);
  b.horizontal_speed = t.Int32("hspeed", 0);
  b.vertical_speed = t.Int32("vspeed", 0);
  b.stretch = t.Bool("stretch", false);
  return b;
}

// The port size defaults to the view size read just before, so a 320x240 view with no port keys
// gets a 320x240 port.
qv::CView LoadView(Project& project, const TomlTable& t) {
  t.CheckKeys({"visible", "x", "y", "width", "height", "port_x", "port_y", "port_width", "port_height", "hborder",
               "vborder", "hspeed", "vspeed", "follow"},
              project.errors);
  CheckNotNegative(project, t, {"width", "height", "port_width", "port_height", "hborder", "vborder"});
  qv::CView v;
  v.visible = t.Bool("visible", true);
  v.view_x = t.Int32("x", 0);
  v.view_y = t.Int32("y", 0);
  v.view_width = t.Int32("width", 640);
  v.view_height = t.Int32("height", 480);
  v.port_x = t.Int32("port_x", 0);
  v.port_y = t.Int32("port_y", 0);
  v.port_width = t.Int32("port_width", v.view_width);
  v.port_height = t.Int32("port_height", v.view_height);
  v.horizontal_border = t.Int32("hborder", 32);
  v.vertical_border = t.Int32("vborder", 32);
  v.horizontal_speed = t.Int32("hspeed", -1);
  v.vertical_speed = t.Int32("vspeed", -1);
  v.object_followed = project.Reference(Kind::kObject, t, "follow");
  return v;
}

// `index` is the room's position and keys its code locations in project.sources. Both id counters
// are shared across all rooms, so automatic ids never restart between rooms.
std::unique_ptr<qv::CRoom> LoadRoom(Project& project, const ResourceFile& file, int32_t index,
                                    int32_t& last_instance_id, int32_t& last_tile_id) {
  TomlTable t = TomlTable::ParseFile(file.path);
  t.CheckKeys({"caption", "width", "height", "speed", "persistent", "background_colour", "draw_background_colour",
               "creation_code", "views_enabled", "backgrounds", "views", "instances", "tiles"},
              project.errors);
  CheckNotNegative(project, t, {"width", "height"});
  auto room = std::make_unique<qv::CRoom>();
  room->caption = t.String("caption");
  room->width = t.Int32("width", 640);
  room->height = t.Int32("height", 480);
  room->speed = t.Int32("speed", 30);
  // Speed 0 or below is refused.
  if (room->speed < 1) t.Fail("speed", "a room runs at 1 step per second or more");
  room->persistent = t.Bool("persistent", false);
  room->background_colour = t.Colour("background_colour", 12632256);
  room->draw_background_colour = t.Bool("draw_background_colour", true);
  room->creation_code = t.String("creation_code");
  // Records where the creation code sits in the file, under this room's index.
  project.sources.room_code[index] = t.Spot("creation_code");
  room->enable_views = t.Bool("views_enabled", false);

  std::vector<TomlTable> layers = t.Tables("backgrounds");
  // At most kRoomLayerCount entries fill slots from 0 up; slots not listed keep CRoom's defaults.
  if (layers.size() > size_t(qv::kRoomLayerCount)) t.Fail("backgrounds", "a room has at most 8 background layers");
  for (size_t i = 0; i < layers.size(); ++i) room->backgrounds[i] = LoadLayer(project, layers[i]);
  std::vector<TomlTable> views = t.Tables("views");
  if (views.size() > size_t(qv::kRoomLayerCount)) t.Fail("views", "a room has at most 8 views");
  for (size_t i = 0; i < views.size(); ++i) room->views[i] = LoadView(project, views[i]);

  // An instance whose object cannot be resolved is skipped and gets no id.
  for (const TomlTable& i : t.Tables("instances")) {
    i.CheckKeys({"object", "x", "y", "code", "id"}, project.errors);
    qv::RoomInstance instance;
    instance.object = project.Reference(Kind::kObject, i, "object");
    // A missing key fails. An unknown name was already reported by Reference, so only a non-string
    // value, such as -1, is reported here.
    if (instance.object < 0) {
      if (!i.Has("object")) i.Fail("object", "an instance needs an object");
      // An unknown name has its error; an index below 0 names no object.
      if (!i.IsString("object")) project.Error(i.File(), i.Line("object"), "'object': an instance needs an object");
      continue;
    }
    instance.x = i.Int32("x", 0);
    instance.y = i.Int32("y", 0);
    instance.creation_code = i.String("code");
    // Keyed by the count of instances kept so far, so skipped instances leave no gaps in the
    // positions.
    project.sources.instance_code[{index, room->instances.size()}] = i.Spot("code");
    // The default is one above the largest id seen in any room so far: ids 100001 and 100005, then
    // no id, give 100006.
    instance.id = i.Int32("id", last_instance_id + 1);
    if (instance.id <= kFirstInstanceId) i.Fail("id", "instance ids are above 100000");
    // max keeps the counter from dropping when an explicit id is lower than earlier ones.
    last_instance_id = std::max(last_instance_id, instance.id);
    room->instances.push_back(std::move(instance));
  }
  for (const TomlTable& tt : t.Tables("tiles")) {
    tt.CheckKeys({"background", "x", "y", "left", "top", "width", "height", "depth", "id"}, project.errors);
    CheckNotNegative(project, tt, {"left", "top", "width", "height"});
    qv::RTile tile;
    tile.background = project.Reference(Kind::kBackground, tt, "background");
    tile.x = tt.Int32("x", 0);
    tile.y = tt.Int32("y", 0);
    tile.left = tt.Int32("left", 0);
    tile.top = tt.Int32("top", 0);
    tile.width = tt.Int32("width", 16);
    tile.height = tt.Int32("height", 16);
    tile.depth = tt.Int32("depth", 1000000);
    tile.id = tt.Int32("id", last_tile_id + 1);
    if (tile.id <= kFirstTileId) tt.Fail("id", "tile ids are above 10000000");
    // Same rule as for instances, with the tile counter.
    last_tile_id = std::max(last_tile_id, tile.id);
    room->tiles.push_back(tile);
  }
  // Reads project.data.backgrounds, so backgrounds must be loaded before rooms.
  room->ApplyStretch(project.data.backgrounds);
  return room;
}

}  // namespace

// rooms.Count() before each Add is the new room's own index. At the end, ids set at project level
// replace the counters, even when they are lower.
void LoadRooms(Project& project) {
  int32_t last_instance_id = kFirstInstanceId;
  int32_t last_tile_id = kFirstTileId;
  for (const ResourceFile& f : project.Files(Kind::kRoom))
    project.data.rooms.Add(f.game_name, f.IsEmptySlot() ? nullptr
                                                        : LoadRoom(project, f, project.data.rooms.Count(),
                                                                   last_instance_id, last_tile_id));
  project.data.last_instance_id = project.last_instance_id.value_or(last_instance_id);
  project.data.last_tile_id = project.last_tile_id.value_or(last_tile_id);
}

}  // namespace qv
