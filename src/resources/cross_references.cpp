/*
 * Checks that indices held by rooms, objects and the room order point at existing resources. Each
 * check returns false at the first bad entry. ValidateCrossReferences joins them with &&, so it
 * stops at the first check that fails.
 */
#include "resources/cross_references.h"

#include "resources/game_data.h"

namespace qv {

bool RoomInstancesNameObjects(const ResourceArray<CRoom>& rooms, const ResourceArray<CObject>& objects) {
  for (int32_t r = 0; r < rooms.Count(); ++r) {
    const CRoom* room = rooms.Get(r);
    // Slots without a room hold no instances to check.
    if (!room) continue;
    for (const RoomInstance& inst : room->instances)
      if (!objects.Exists(inst.object)) return false;
  }
  return true;
}

bool ObjectParentsAcyclic(const ResourceArray<CObject>& objects) {
  const int32_t count = objects.Count();
  for (int32_t start = 0; start < count; ++start) {
    // A chain longer than the number of objects must revisit one of them.
    int32_t steps = 0;
    // The walk ends when Get yields no object. With three objects where 0's parent is 1 and 1's
    // parent is 0, the fourth step exceeds the count and returns false.
    for (const CObject* o = objects.Get(start); o; o = objects.Get(o->parent))
      if (++steps > count) return false;
  }
  return true;
}

bool RoomOrderValid(const std::vector<int32_t>& order, const ResourceArray<CRoom>& rooms) {
  // An empty order is refused, since it names no room at all.
  if (order.empty()) return false;
  for (int32_t room : order)
    if (!rooms.Exists(room)) return false;
  return true;
}

bool ValidateCrossReferences(const GameData& data) {
  return RoomInstancesNameObjects(data.rooms, data.objects) && ObjectParentsAcyclic(data.objects) &&
         RoomOrderValid(data.room_order, data.rooms);
}

}  // namespace qv
