#pragma once
// Views following instances and the mapping of positions between room and region
// through a view.
#include <array>
#include <cstdint>

namespace qv {

struct CView;

// One view as the mouse sees it, refreshed at every screen draw.
struct MouseMapEntry {
  bool in_use = false;
  double xview = 0, yview = 0, wview = 0, hview = 0;
  double xport = 0, yport = 0, wport = 0, hport = 0;
  double angle = 0;
};

inline constexpr int kMouseMapSize = 32;
using MouseMap = std::array<MouseMapEntry, kMouseMapSize>;

struct IntPoint {
  int32_t x = 0, y = 0;
};

// Moves the view towards the followed position (ix, iy), inside the room and within
// the view's speed limits.
void FollowPosition(CView& view, int32_t ix, int32_t iy, int32_t room_width, int32_t room_height);
MouseMapEntry EntryOfView(const CView& view);

// Region position through one entry into the room; the region position itself when
// the entry cannot map.
IntPoint RegionToRoom(const MouseMapEntry& e, double rx, double ry);
IntPoint RoomToRegion(const MouseMapEntry& e, double x, double y);
// Through the entry `id` (0 … 31); any other id or an unused entry gives the region position.
IntPoint RegionToRoomThrough(const MouseMap& map, int32_t id, double rx, double ry);
// Through the views: the highest view whose rectangle holds the mapped position, else
// the lowest view in use; the region position when no view is in use.
IntPoint RegionToRoomThroughViews(const MouseMap& map, double rx, double ry);
// The lowest entry in use, or -1.
int32_t FirstEntryInUse(const MouseMap& map);

}  // namespace qv
