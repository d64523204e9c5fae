// The rooms with their id counters, and the order in which rooms follow each other.
#include "base/cstream.h"
#include "resources/cross_references.h"
#include "resources/game_data.h"
#include "resources/resource_array_io.h"
#include "resources/sections.h"

namespace qv {

namespace {
constexpr int32_t kRoomsVersion = 800;
constexpr int32_t kRoomOrderVersion = 700;
}  // namespace

// Needs data.backgrounds for stretch scales and data.objects for the instance check, so the
// backgrounds and objects sections must already be read, as the ResourceSections order ensures.
bool ReadRoomsSection(CStream& s, GameData& data, ResourceReadContext&) {
  const ResourceArray<CBackground>& backgrounds = data.backgrounds;
  if (!ReadResourceArray(s, kRoomsVersion, data.rooms,
                         [&backgrounds](CStream& block, CRoom& room) { return room.Read(block, backgrounds); }))
    return false;
  // The two id counters follow the rooms array in the stream and are read only when every room
  // succeeded.
  data.last_instance_id = s.ReadInteger();
  data.last_tile_id = s.ReadInteger();
  // Comes after the counters are read, so a false result here still leaves the stream past the
  // whole section.
  return RoomInstancesNameObjects(data.rooms, data.objects);
}

void WriteRoomsSection(CStream& s, const GameData& data) {
  WriteResourceArray(s, kRoomsVersion, data.rooms, [](CStream& block, const CRoom& room) { room.Write(block); });
  s.WriteInteger(data.last_instance_id);
  s.WriteInteger(data.last_tile_id);
}

bool ReadRoomOrderSection(CStream& s, GameData& data, ResourceReadContext&) {
  data.room_order.clear();
  if (s.ReadInteger() != kRoomOrderVersion) return false;
  const int32_t count = ReadCount(s, 4);
  data.room_order.resize(size_t(count));
  for (int32_t& room : data.room_order) room = s.ReadInteger();
  // Checked against data.rooms, which the rooms section earlier in the table has already filled.
  return RoomOrderValid(data.room_order, data.rooms);
}

void WriteRoomOrderSection(CStream& s, const GameData& data) {
  s.WriteInteger(kRoomOrderVersion);
  s.WriteInteger(int32_t(data.room_order.size()));
  for (int32_t room : data.room_order) s.WriteInteger(room);
}

}  // namespace qv
