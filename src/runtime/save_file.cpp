/*
 * Turns the running game into a byte stream in one fixed field order, and reads such a stream back
 * into a separate SavedGame. WriteSavedGame writes the header fields, the globals, each room slot
 * as a presence flag followed by the room, the last ids and, for a savestate, a tail.
 * ReadSavedGame reads in exactly the same order, builds fresh rooms from the game data, and turns
 * any StreamError raised by the helpers into kDamaged. The savestate tail holds the random seed
 * and, for each kept room, a permutation of its active instances computed by ListOrder. On
 * reading, that tail is checked against the rooms already read, so it must come last.
 */
#include "runtime/save_file.h"

#include <algorithm>
#include <queue>
#include <unordered_map>

#include "resources/read_checks.h"
#include "runtime/game.h"

namespace qv {

namespace {

// Marks the savestate's additions after the fields of the format.
constexpr int32_t kSavestateMark = 0x54535651;  // "QVST"
constexpr int32_t kSavestateVersion = 1;

// The least bytes a record can take, so that no count read can ask for more records
// than the rest of the file could hold.
constexpr size_t kMinInstanceBytes = 4 * 4 + 8 * 25 + 4 * 4 + 4 * 3 + 4 + 4 * 12 + 4 * 2 + 4 + 4 + 4 + 4 + 4 + 4 * 2 + 4 +
                                     4 * 4 + 4 + 4 * 2;
// A count read through ReadCount is bounded by these per-record minimums, so a damaged count fails
// before a huge vector is allocated.
constexpr size_t kMinTileBytes = 8 * 2 + 4 * 5 + 8 + 4 + 8 * 2 + 4 + 8 + 4;

// The field order here must match ReadInstance exactly: changing one side without the other shifts
// every later field of the stream. The bounding box goes out in left, right, top, bottom order,
// and the locals go last.
void WriteInstance(CStream& s, const CInstance& i) {
  s.WriteInteger(i.id);
  s.WriteInteger(i.sprite_index);
  for (double v : {i.image_index, i.image_speed, i.image_xscale, i.image_yscale, i.image_angle, i.image_alpha})
    s.WriteReal(v);
  s.WriteInteger(i.image_blend);
  s.WriteInteger(i.mask_index);
  for (double v : {i.depth, i.x, i.y, i.xstart, i.ystart, i.xprevious, i.yprevious, i.direction, i.speed, i.friction,
                   i.gravity_direction, i.gravity, i.hspeed, i.vspeed})
    s.WriteReal(v);
  for (int32_t v : {i.BoxLeft(), i.BoxRight(), i.BoxTop(), i.BoxBottom()}) s.WriteInteger(v);
  for (bool v : {i.visible, i.solid, i.persistent}) s.WriteBoolean(v);
  s.WriteInteger(i.object_index);
  for (int32_t a : i.alarm) s.WriteInteger(a);
  s.WriteBoolean(i.marked);
  s.WriteBoolean(i.inactive);
  s.WriteInteger(i.path_index);
  for (double v : {i.path_position, i.path_positionprevious, i.path_speed, i.path_scale, i.path_orientation})
    s.WriteReal(v);
  s.WriteInteger(i.path_endaction);
  s.WriteReal(i.path_xstart);
  s.WriteReal(i.path_ystart);
  s.WriteInteger(i.timeline_index);
  s.WriteReal(i.timeline_position);
  s.WriteReal(i.timeline_speed);
  s.WriteBoolean(i.timeline_running);
  s.WriteBoolean(i.timeline_loop);
  s.WriteString(i.creation_code);
  i.locals.SaveToStream(s);
}

// A variable list whose version is not the format's is damage here: the rest of the
// file could not be read after it.
void ReadVariableList(CStream& s, CVariableList& list) {
  // Peeks at the list's version integer, then rewinds so that LoadFromStream reads it again as its
  // own first field.
  size_t at = s.Position();
  if (s.ReadInteger() != CVariableList::kStreamVersion) throw StreamError("variable list of another version");
  s.SetPosition(at);
  list.LoadFromStream(s);
}

// Mirrors WriteInstance field by field and returns an owning pointer. A StreamError thrown part
// way frees the unfinished instance.
std::unique_ptr<CInstance> ReadInstance(CStream& s, const GameData& data) {
  auto inst = std::make_unique<CInstance>();
  CInstance& i = *inst;
  i.id = s.ReadInteger();
  i.sprite_index = s.ReadInteger();
  for (double* v : {&i.image_index, &i.image_speed, &i.image_xscale, &i.image_yscale, &i.image_angle, &i.image_alpha})
    *v = s.ReadReal();
  i.image_blend = s.ReadInteger();
  i.mask_index = s.ReadInteger();
  for (double* v : {&i.depth, &i.x, &i.y, &i.xstart, &i.ystart, &i.xprevious, &i.yprevious, &i.direction, &i.speed,
                    &i.friction, &i.gravity_direction, &i.gravity, &i.hspeed, &i.vspeed})
    *v = s.ReadReal();
  int32_t box[4];
  for (int32_t& v : box) v = s.ReadInteger();
  // The four saved bounds are passed back in the same left, right, top, bottom order that
  // WriteInstance took from BoxLeft through BoxBottom.
  i.RestoreBox(box[0], box[1], box[2], box[3]);
  for (bool* v : {&i.visible, &i.solid, &i.persistent}) *v = s.ReadBoolean();
  i.object_index = s.ReadInteger();
  // An object index the game data does not have ends the whole read as damage, before any later
  // field is read.
  if (!data.objects.Exists(i.object_index)) throw StreamError("instance of a missing object");
  for (int32_t& a : i.alarm) a = s.ReadInteger();
  i.marked = s.ReadBoolean();
  i.inactive = s.ReadBoolean();
  i.path_index = s.ReadInteger();
  for (double* v : {&i.path_position, &i.path_positionprevious, &i.path_speed, &i.path_scale, &i.path_orientation})
    *v = s.ReadReal();
  i.path_endaction = s.ReadInteger();
  i.path_xstart = s.ReadReal();
  i.path_ystart = s.ReadReal();
  i.timeline_index = s.ReadInteger();
  i.timeline_position = s.ReadReal();
  i.timeline_speed = s.ReadReal();
  i.timeline_running = s.ReadBoolean();
  i.timeline_loop = s.ReadBoolean();
  i.creation_code = s.ReadString();
  ReadVariableList(s, i.locals);
  return inst;
}

// Writes thirteen fields in a fixed order that ReadBack mirrors.
void WriteBack(CStream& s, const CBack& b) {
  s.WriteBoolean(b.visible);
  s.WriteBoolean(b.foreground);
  s.WriteInteger(b.background);
  s.WriteReal(b.x);
  s.WriteReal(b.y);
  s.WriteBoolean(b.tile_horizontally);
  s.WriteBoolean(b.tile_vertically);
  s.WriteReal(b.horizontal_scale);
  s.WriteReal(b.vertical_scale);
  s.WriteReal(b.horizontal_speed);
  s.WriteReal(b.vertical_speed);
  s.WriteInteger(b.blend_colour);
  s.WriteReal(b.alpha);
}

// Must read in the same order and with the same types as WriteBack.
void ReadBack(CStream& s, CBack& b) {
  b.visible = s.ReadBoolean();
  b.foreground = s.ReadBoolean();
  b.background = s.ReadInteger();
  b.x = s.ReadReal();
  b.y = s.ReadReal();
  b.tile_horizontally = s.ReadBoolean();
  b.tile_vertically = s.ReadBoolean();
  b.horizontal_scale = s.ReadReal();
  b.vertical_scale = s.ReadReal();
  b.horizontal_speed = s.ReadReal();
  b.vertical_speed = s.ReadReal();
  b.blend_colour = s.ReadInteger();
  b.alpha = s.ReadReal();
}

// The angle is this record's only real; every other field apart from the visible flag is an
// integer.
void WriteView(CStream& s, const CView& v) {
  s.WriteBoolean(v.visible);
  for (int32_t n : {v.view_x, v.view_y, v.view_width, v.view_height, v.port_x, v.port_y, v.port_width, v.port_height})
    s.WriteInteger(n);
  s.WriteReal(v.angle);
  for (int32_t n : {v.horizontal_border, v.vertical_border, v.horizontal_speed, v.vertical_speed, v.object_followed})
    s.WriteInteger(n);
}

void ReadView(CStream& s, CView& v) {
  v.visible = s.ReadBoolean();
  for (int32_t* n : {&v.view_x, &v.view_y, &v.view_width, &v.view_height, &v.port_x, &v.port_y, &v.port_width,
                     &v.port_height})
    *n = s.ReadInteger();
  v.angle = s.ReadReal();
  for (int32_t* n : {&v.horizontal_border, &v.vertical_border, &v.horizontal_speed, &v.vertical_speed,
                     &v.object_followed})
    *n = s.ReadInteger();
}

// Field order matches ReadTile; the tile's depth and position are reals.
void WriteTile(CStream& s, const RTile& t) {
  s.WriteReal(t.x);
  s.WriteReal(t.y);
  for (int32_t n : {t.background, t.left, t.top, t.width, t.height}) s.WriteInteger(n);
  s.WriteReal(t.depth);
  s.WriteInteger(t.id);
  s.WriteReal(t.horizontal_scale);
  s.WriteReal(t.vertical_scale);
  s.WriteInteger(t.blend_colour);
  s.WriteReal(t.alpha);
  s.WriteBoolean(t.visible);
}

RTile ReadTile(CStream& s) {
  RTile t;
  t.x = s.ReadReal();
  t.y = s.ReadReal();
  for (int32_t* n : {&t.background, &t.left, &t.top, &t.width, &t.height}) *n = s.ReadInteger();
  t.depth = s.ReadReal();
  t.id = s.ReadInteger();
  t.horizontal_scale = s.ReadReal();
  t.vertical_scale = s.ReadReal();
  t.blend_colour = s.ReadInteger();
  t.alpha = s.ReadReal();
  t.visible = s.ReadBoolean();
  return t;
}

// Each room repeats kSaveVersion and writes the layer count before both the backgrounds and the
// views. ReadRoom rejects any other count, because both arrays have a fixed size. Active instances
// come first, then inactive ones, then tiles.
void WriteRoom(CStream& s, const RuntimeRoom& room) {
  const CRoom& r = room.settings;
  s.WriteInteger(kSaveVersion);
  s.WriteString(r.caption);
  s.WriteInteger(r.width);
  s.WriteInteger(r.height);
  s.WriteInteger(r.speed);
  s.WriteBoolean(r.persistent);
  s.WriteInteger(r.background_colour);
  s.WriteBoolean(r.draw_background_colour);
  s.WriteString(r.creation_code);
  s.WriteInteger(kRoomLayerCount);
  for (const CBack& b : r.backgrounds) WriteBack(s, b);
  s.WriteBoolean(r.enable_views);
  s.WriteInteger(kRoomLayerCount);
  for (const CView& v : r.views) WriteView(s, v);
  // Counts are written as 32-bit integers, and each count is followed by its records.
  s.WriteInteger(int32_t(room.InstanceCount()));
  for (size_t i = 0; i < room.InstanceCount(); ++i) WriteInstance(s, *room.InstanceAt(i));
  s.WriteInteger(int32_t(room.InactiveCount()));
  for (size_t i = 0; i < room.InactiveCount(); ++i) WriteInstance(s, *room.InactiveAt(i));
  s.WriteInteger(int32_t(r.tiles.size()));
  for (const RTile& t : r.tiles) WriteTile(s, t);
}

std::vector<std::unique_ptr<CInstance>> ReadInstances(CStream& s, const GameData& data) {
  // Sizes the vector from a bounded count, then fills each slot in stream order.
  std::vector<std::unique_ptr<CInstance>> list(size_t(ReadCount(s, kMinInstanceBytes)));
  for (auto& inst : list) inst = ReadInstance(s, data);
  return list;
}

// The slot number doubles as the room index and must name a room in the game data. The room is
// built from that data first, and every saved setting then overwrites it.
std::unique_ptr<RuntimeRoom> ReadRoom(CStream& s, const GameData& data, int32_t index) {
  if (!data.rooms.Exists(index)) throw StreamError("saved room the game does not have");
  if (s.ReadInteger() != kSaveVersion) throw StreamError("room of another version");
  auto room = std::make_unique<RuntimeRoom>(data, index);
  CRoom& r = room->settings;
  r.caption = s.ReadString();
  r.width = s.ReadInteger();
  r.height = s.ReadInteger();
  r.speed = s.ReadInteger();
  r.persistent = s.ReadBoolean();
  r.background_colour = s.ReadInteger();
  r.draw_background_colour = s.ReadBoolean();
  r.creation_code = s.ReadString();
  if (s.ReadInteger() != kRoomLayerCount) throw StreamError("background count");
  for (CBack& b : r.backgrounds) ReadBack(s, b);
  r.enable_views = s.ReadBoolean();
  if (s.ReadInteger() != kRoomLayerCount) throw StreamError("view count");
  for (CView& v : r.views) ReadView(s, v);
  // Instances are held aside until the tiles are read as well, so a room is only populated from a
  // complete record.
  std::vector<std::unique_ptr<CInstance>> active = ReadInstances(s, data);
  std::vector<std::unique_ptr<CInstance>> inactive = ReadInstances(s, data);
  r.tiles.resize(size_t(ReadCount(s, kMinTileBytes)));
  for (RTile& t : r.tiles) t = ReadTile(s);
  // The room receives its instances only after every field has been read. A StreamError thrown
  // earlier discards the partly built room through its unique_ptr.
  room->RestoreInstances(data, std::move(active), std::move(inactive));
  return room;
}

// An order of the active instances that every object and family list keeps: walking it
// to rebuild the lists gives them back as they are. Ties go by the active order.
std::vector<uint32_t> ListOrder(const GameData& data, const RuntimeRoom& room) {
  // Builds a graph in which each pair of neighbours in an object or family list gives an edge,
  // then sorts it topologically. For example, with active instances A, B, C at positions 0, 1, 2
  // and an object list [C, A], the edge is 2 to 0. Positions 1 and 2 start ready, so the order is
  // 1, then 2, which frees 0: the result is [1, 2, 0].
  const size_t n = room.InstanceCount();
  std::unordered_map<const CInstance*, uint32_t> position;
  for (size_t i = 0; i < n; ++i) position[room.InstanceAt(i)] = uint32_t(i);
  std::vector<std::vector<uint32_t>> next(n);
  std::vector<uint32_t> before(n, 0);
  auto chain = [&](const std::vector<CInstance*>& list) {
    for (size_t k = 1; k < list.size(); ++k) {
      auto a = position.find(list[k - 1]), b = position.find(list[k]);
      // List members that are not active instances, inactive ones for example, have no position
      // and add no edge.
      if (a == position.end() || b == position.end()) continue;
      next[a->second].push_back(b->second);
      ++before[b->second];
    }
  };
  // Walks every object index from zero to the object count, taking both its object list and its
  // family list.
  for (int32_t o = 0; o < data.objects.Count(); ++o) {
    chain(room.ObjectList(o));
    chain(room.FamilyList(o));
  }
  // A min-heap, so among ready instances the lowest active position is always taken first; this is
  // how ties follow the active order.
  std::priority_queue<uint32_t, std::vector<uint32_t>, std::greater<>> ready;
  for (uint32_t i = 0; i < n; ++i)
    if (before[i] == 0) ready.push(i);
  std::vector<uint32_t> order;
  order.reserve(n);
  while (!ready.empty()) {
    uint32_t i = ready.top();
    ready.pop();
    order.push_back(i);
    for (uint32_t j : next[i])
      if (--before[j] == 0) ready.push(j);
  }
  // Lists that disagree (never expected) must still give every instance a place.
  if (order.size() < n) {
    // Instances caught in a cycle are appended in active order, so the result is still a
    // permutation of all n positions.
    std::vector<bool> placed(n, false);
    for (uint32_t i : order) placed[i] = true;
    for (uint32_t i = 0; i < n; ++i)
      if (!placed[i]) order.push_back(i);
  }
  return order;
}

// Rooms absent from their slot write nothing, and ReadSavestate skips them the same way, so the
// k-th order belongs to the k-th kept room.
void WriteSavestate(CStream& s, const Game& game) {
  s.WriteInteger(kSavestateMark);
  s.WriteInteger(kSavestateVersion);
  s.WriteInteger(int32_t(game.random.Seed()));
  const auto& rooms = game.runtime.rooms;
  for (const auto& room : rooms) {
    if (!room) continue;
    std::vector<uint32_t> order = ListOrder(game.data, *room);
    s.WriteInteger(int32_t(order.size()));
    for (uint32_t p : order) s.WriteInteger(int32_t(p));
  }
}

// The savestate's additions, when the file has them.
void ReadSavestate(CStream& s, const GameData& data, SavedGame& out) {
  // Too few bytes left to hold a mark means a plain save: the function returns and random_seed
  // stays empty.
  if (s.Remaining() < 4) return;
  // Any other trailing value is ignored rather than treated as damage.
  if (s.ReadInteger() != kSavestateMark) return;
  if (s.ReadInteger() != kSavestateVersion) throw StreamError("savestate of another version");
  out.random_seed = uint32_t(s.ReadInteger());
  std::vector<std::vector<uint32_t>> orders;
  for (auto& room : out.rooms) {
    if (!room) continue;
    // The count must equal the room's active instance count. Every entry must be in range and
    // appear only once, so the order is a permutation. For example, a count of 3 with entries [0,
    // 2, 0] fails at the second 0.
    std::vector<uint32_t> order(size_t(ReadCount(s, 4)));
    std::vector<bool> seen(room->InstanceCount(), false);
    if (order.size() != room->InstanceCount()) throw StreamError("list order of another room");
    for (uint32_t& p : order) {
      int32_t v = s.ReadInteger();
      if (v < 0 || size_t(v) >= seen.size() || seen[size_t(v)]) throw StreamError("bad list order");
      seen[size_t(v)] = true;
      p = uint32_t(v);
    }
    orders.push_back(std::move(order));
  }
  // Only now, with every order checked, are the lists rebuilt in it.
  size_t k = 0;
  for (auto& room : out.rooms)
    if (room) room->RebuildLists(data, orders[k++]);
}

}  // namespace

// Reserves a capacity estimate in advance: a fixed base, plus an amount per global flag and per
// active or inactive instance.
CStream WriteSavedGame(const Game& game, bool savestate) {
  const GameRuntime& rt = game.runtime;
  CStream s;
  size_t instances = 0;
  for (const auto& room : rt.rooms)
    if (room) instances += room->InstanceCount() + room->InactiveCount();
  s.Reserve(64 * 1024 + 4 * game.script.Globals().FlagCount() + 768 * instances);
  s.WriteInteger(kSaveVersion);
  s.WriteInteger(game.data.game_id);
  s.WriteInteger(rt.room);
  s.WriteInteger(rt.transition_kind);
  s.WriteInteger(rt.score);
  s.WriteInteger(rt.lives);
  s.WriteReal(rt.health);
  s.WriteInteger(rt.cursor_sprite);
  // Keeps only the low 32 bits of the step counter; for example, 2^32 + 5 is written as 5.
  s.WriteInteger(int32_t(uint32_t(uint64_t(rt.step_counter))));
  s.WriteBoolean(rt.automatic_draw);
  game.script.Globals().Save(s);
  s.WriteInteger(int32_t(rt.rooms.size()));
  for (const auto& room : rt.rooms) {
    s.WriteBoolean(room != nullptr);
    if (room) WriteRoom(s, *room);
  }
  // The last ids follow the rooms, so ids handed out after loading continue past the restored
  // ones.
  s.WriteInteger(rt.last_instance_id);
  s.WriteInteger(rt.last_tile_id);
  if (savestate) WriteSavestate(s, game);
  return s;
}

// The version and the game id are checked first and give their own results. On any result other
// than kOk, out may be partly filled, and LoadGame then drops it.
SaveReadResult ReadSavedGame(const GameData& data, CStream& s, SavedGame& out) {
  try {
    if (s.ReadInteger() != kSaveVersion) return SaveReadResult::kOtherVersion;
    out.game_id = s.ReadInteger();
    if (out.game_id != data.game_id) return SaveReadResult::kOtherGame;
    out.room = s.ReadInteger();
    out.transition_kind = s.ReadInteger();
    out.score = s.ReadInteger();
    out.lives = s.ReadInteger();
    out.health = s.ReadReal();
    out.cursor_sprite = s.ReadInteger();
    out.step_counter = s.ReadInteger();
    out.automatic_draw = s.ReadBoolean();
    // Versions the loader would skip leave the rest unreadable: damage, not a skip.
    const size_t globals_at = s.Position();
    if (s.ReadInteger() != GlobalVariables::kStreamVersion || s.ReadInteger() != CVariableList::kStreamVersion)
      return SaveReadResult::kDamaged;
    s.SetPosition(globals_at);
    out.globals.Load(s);
    // Each slot costs at least its presence flag, which bounds the slot count.
    out.rooms.resize(size_t(ReadCount(s, 4)));
    for (size_t slot = 0; slot < out.rooms.size(); ++slot)
      if (s.ReadBoolean()) out.rooms[slot] = ReadRoom(s, data, int32_t(slot));
    out.last_instance_id = s.ReadInteger();
    out.last_tile_id = s.ReadInteger();
    // The current room must be a kept slot, because Commit takes its pointer from that slot.
    if (out.room < 0 || size_t(out.room) >= out.rooms.size() || !out.rooms[size_t(out.room)])
      return SaveReadResult::kDamaged;
    // The savestate tail is read only after all rooms exist, since its orders are checked against
    // them.
    ReadSavestate(s, data, out);
  } catch (const StreamError&) {
    return SaveReadResult::kDamaged;
  }
  return SaveReadResult::kOk;
}

}  // namespace qv
