// Room definitions changed while the game runs. The running room, and a persistent
// room already visited, keep their run-time copies; the changes show the next time a
// room is made from its definition.
#include "functions/resource_function_tables.h"
#include "runtime/resource_call.h"

namespace qv {

namespace {

// A pointer to the rooms member of GameData, passed as a template argument so the shared resource
// helpers work on the room collection.
constexpr auto kRooms = &GameData::rooms;

template <class F>
void ChangeRoom(CallContext& c, F body) {
  // In every setter below, argument 0 is the room index that selects the room and later arguments
  // carry the new settings.
  ChangeResource<kRooms>(c, body);
}

// Width and height are taken from argument 1 as clamped integers.
void SetWidth(CallContext& c) { ChangeRoom(c, [](RuntimeCall& rc, CRoom& r) { r.width = rc.ClampedInt(1); }); }
void SetHeight(CallContext& c) { ChangeRoom(c, [](RuntimeCall& rc, CRoom& r) { r.height = rc.ClampedInt(1); }); }
void SetCaption(CallContext& c) {
  // The caption is stored as a copy of argument 1's text.
  ChangeRoom(c, [](RuntimeCall& rc, CRoom& r) { r.caption = std::string(rc.call.args[1].Str()); });
}
void SetPersistent(CallContext& c) { ChangeRoom(c, [](RuntimeCall& rc, CRoom& r) { r.persistent = rc.Truth(1); }); }

void SetCode(CallContext& c) {
  ChangeRoom(c, [](RuntimeCall& rc, CRoom& r) {
    std::string code(rc.call.args[1].Str());
    // The message names the room by argument 0, the same index that chose the room.
    const std::string what = "COMPILATION ERROR in creation code of room " + rc.game.data.rooms.Name(rc.ClampedInt(0));
    // The creation code is replaced only when the new code compiles; otherwise the old code stays.
    if (CodeCompiles(rc.game, code, what)) r.creation_code = std::move(code);
  });
}

void SetBackgroundColour(CallContext& c) {
  ChangeRoom(c, [](RuntimeCall& rc, CRoom& r) {
    r.background_colour = rc.ClampedInt(1);
    // The colour and the flag that says whether to draw it are set together.
    r.draw_background_colour = rc.Truth(2);
  });
}

void SetBackground(CallContext& c) {
  ChangeRoom(c, [](RuntimeCall& rc, CRoom& r) {
    const int32_t layer = rc.ClampedInt(1);
    // An index outside the layer range is silently ignored, with no error reported.
    if (layer < 0 || layer >= kRoomLayerCount) return;
    CBack& b = r.backgrounds[size_t(layer)];
    b.visible = rc.Truth(2);
    b.foreground = rc.Truth(3);
    b.background = rc.ClampedInt(4);
    b.x = rc.Real(5);
    b.y = rc.Real(6);
    b.tile_horizontally = rc.Truth(7);
    b.tile_vertically = rc.Truth(8);
    b.horizontal_speed = rc.Real(9);
    b.vertical_speed = rc.Real(10);
    b.alpha = rc.Real(11);
    // There are no arguments for the scales, so each call resets both to 1.
    b.horizontal_scale = b.vertical_scale = 1;
  });
}

void SetView(CallContext& c) {
  ChangeRoom(c, [](RuntimeCall& rc, CRoom& r) {
    const int32_t index = rc.ClampedInt(1);
    // Views are bounded by kRoomLayerCount as well.
    if (index < 0 || index >= kRoomLayerCount) return;
    CView& v = r.views[size_t(index)];
    v.visible = rc.Truth(2);
    v.view_x = rc.ClampedInt(3);
    v.view_y = rc.ClampedInt(4);
    v.view_width = rc.ClampedInt(5);
    v.view_height = rc.ClampedInt(6);
    v.port_x = rc.ClampedInt(7);
    v.port_y = rc.ClampedInt(8);
    v.port_width = rc.ClampedInt(9);
    v.port_height = rc.ClampedInt(10);
    v.horizontal_border = rc.ClampedInt(11);
    v.vertical_border = rc.ClampedInt(12);
    v.horizontal_speed = rc.ClampedInt(13);
    v.vertical_speed = rc.ClampedInt(14);
    // Argument 15 is the object the view follows.
    v.object_followed = rc.ClampedInt(15);
  });
}

void SetViewEnabled(CallContext& c) { ChangeRoom(c, [](RuntimeCall& rc, CRoom& r) { r.enable_views = rc.Truth(1); }); }

// A new room has the settings the record starts with.
void Add(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) { AddResource<kRooms>(rc, "room", std::make_unique<CRoom>()); });
}

void Duplicate(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    // The message is reported when argument 0 names no room.
    DuplicateResource<kRooms>(rc, "room", "Trying to duplicate non-existing room.");
  });
}

void Assign(CallContext& c) {
  // room_assign takes two arguments, both handled by AssignResource.
  WithRuntime(c, [](RuntimeCall& rc) { AssignResource<kRooms>(rc, "Error assigning a room."); });
}

void InstanceAdd(CallContext& c) {
  ChangeRoom(c, [](RuntimeCall& rc, CRoom& r) {
    RoomInstance inst;
    inst.x = rc.Real(1);
    inst.y = rc.Real(2);
    inst.object = rc.ClampedInt(3);
    // The counter is the game's own, shared by all rooms and incremented before use, so the first
    // id is one past last_instance_id; the instance is only added to the definition, and its id is
    // returned to the script.
    inst.id = ++rc.game.runtime.last_instance_id;
    r.instances.push_back(inst);
    rc.Return(inst.id);
  });
}

// Every instance of the definition goes, both those added at run time and those it started with.
void InstanceClear(CallContext& c) { ChangeRoom(c, [](RuntimeCall&, CRoom& r) { r.instances.clear(); }); }

// back, left, top, width, height, x, y, depth from argument 1 on; xscale, yscale and
// alpha after them when `extended`.
template <bool kExtended>
void TileAdd(CallContext& c) {
  ChangeRoom(c, [](RuntimeCall& rc, CRoom& r) {
    RTile t;
    t.background = rc.ClampedInt(1);
    // The background is checked before any other field is read; on failure nothing is added and no
    // tile id is used.
    if (!rc.game.data.backgrounds.Exists(t.background)) return ReportResourceError(rc, "Background does not exist.");
    t.left = rc.ClampedInt(2);
    t.top = rc.ClampedInt(3);
    t.width = rc.ClampedInt(4);
    t.height = rc.ClampedInt(5);
    t.x = rc.Real(6);
    t.y = rc.Real(7);
    t.depth = rc.Real(8);
    // Without kExtended, the scales and alpha keep RTile's defaults.
    if constexpr (kExtended) {
      t.horizontal_scale = rc.Real(9);
      t.vertical_scale = rc.Real(10);
      t.alpha = rc.Real(11);
    }
    // Tile ids come from their own counter, separate from instance ids.
    t.id = ++rc.game.runtime.last_tile_id;
    r.tiles.push_back(t);
    rc.Return(t.id);
  });
}

void TileClear(CallContext& c) { ChangeRoom(c, [](RuntimeCall&, CRoom& r) { r.tiles.clear(); }); }

// The counts include argument 0 (the room), e.g. room_set_background's 12 are the room and 11
// settings; room_get_name and room_name share one handler.
constexpr FunctionSpec kRoomFunctions[] = {
    {"room_exists", 1, ResourceExists<kRooms>},
    {"room_get_name", 1, ResourceName<kRooms>},
    {"room_name", 1, ResourceName<kRooms>},
    {"room_set_width", 2, SetWidth},
    {"room_set_height", 2, SetHeight},
    {"room_set_caption", 2, SetCaption},
    {"room_set_persistent", 2, SetPersistent},
    {"room_set_code", 2, SetCode},
    {"room_set_background_color", 3, SetBackgroundColour},
    {"room_set_background", 12, SetBackground},
    {"room_set_view", 16, SetView},
    {"room_set_view_enabled", 2, SetViewEnabled},
    {"room_add", 0, Add},
    {"room_duplicate", 1, Duplicate},
    {"room_assign", 2, Assign},
    {"room_instance_add", 4, InstanceAdd},
    {"room_instance_clear", 1, InstanceClear},
    {"room_tile_add", 9, TileAdd<false>},
    {"room_tile_add_ext", 12, TileAdd<true>},
    {"room_tile_clear", 1, TileClear},
};

}  // namespace

// Registers the room table with the registry.
void RegisterRoomResourceFunctions(FunctionRegistry& registry) { registry.RegisterTable(kRoomFunctions); }

}  // namespace qv
