/*
 * Moves a view towards a followed position and maps points between region (port) and room (view)
 * through MouseMapEntry rectangles. FollowPosition applies FollowAxis to each axis separately.
 * EntryOfView copies a view's rectangles and angle into an entry. RegionToRoom and RoomToRegion
 * scale between the port and view sizes and rotate about the rectangle's centre when the angle is
 * not near zero. The Through functions pick which of the 32 entries to map through.
 */
#include "graphics/views.h"

#include <cmath>

#include "base/numbers.h"
#include "resources/room.h"

namespace qv {

namespace {

// One axis of following: the view start, its size, the border and the speed limit.
int32_t FollowAxis(int32_t start, int32_t size, int32_t border, int32_t speed, int32_t position, int32_t room_size) {
  // When the border is at least half the view, the position is centred: size 100, border 60,
  // position 500 gives 450. Otherwise the view moves only when the position comes closer than the
  // border to an edge. The 64-bit sums keep large coordinates from overflowing.
  int64_t wanted = start;
  if (2 * int64_t(border) >= size) wanted = int64_t(position) - size / 2;
  else if (int64_t(position) - border < start) wanted = int64_t(position) - border;
  else if (int64_t(start) + size < int64_t(position) + border) wanted = int64_t(position) + border - size;
  // The lower clamp runs first. So when the room is smaller than the view, the upper clamp wins
  // and the start becomes negative: room 80, size 100 gives -20.
  if (wanted < 0) wanted = 0;
  if (wanted > int64_t(room_size) - size) wanted = int64_t(room_size) - size;
  // A negative speed means no limit. Otherwise the step is capped: start 0, speed 4, wanted 50
  // gives 4.
  if (speed >= 0) {
    if (wanted > int64_t(start) + speed) wanted = int64_t(start) + speed;
    if (wanted < int64_t(start) - speed) wanted = int64_t(start) - speed;
  }
  return int32_t(wanted);
}

// The port sizes are divisors in RegionToRoom, so a zero port cannot map.
bool CanMap(const MouseMapEntry& e) { return e.in_use && e.wport != 0 && e.hport != 0; }

}  // namespace

void FollowPosition(CView& view, int32_t ix, int32_t iy, int32_t room_width, int32_t room_height) {
  view.view_x = FollowAxis(view.view_x, view.view_width, view.horizontal_border, view.horizontal_speed, ix, room_width);
  view.view_y = FollowAxis(view.view_y, view.view_height, view.vertical_border, view.vertical_speed, iy, room_height);
}

MouseMapEntry EntryOfView(const CView& v) {
  return {true, double(v.view_x), double(v.view_y), double(v.view_width), double(v.view_height), double(v.port_x),
          double(v.port_y), double(v.port_width), double(v.port_height), v.angle};
}

IntPoint RegionToRoom(const MouseMapEntry& e, double rx, double ry) {
  if (!CanMap(e)) return {RoundSaturate(rx), RoundSaturate(ry)};
  double dx = (rx - e.xport) * e.wview / e.wport, dy = (ry - e.yport) * e.hview / e.hport;
  // Angles under 0.01 degrees are treated as zero, which skips the trigonometry.
  if (std::fabs(e.angle) < 0.01) return {RoundSaturate(e.xview + dx), RoundSaturate(e.yview + dy)};
  // Undoes the view rotation: the point is rotated by minus the angle about the view's centre,
  // then moved to the view's origin.
  double b = -e.angle * kPi / 180, px = dx - e.wview / 2, py = dy - e.hview / 2;
  return {RoundSaturate(std::cos(b) * px + std::sin(b) * py + e.xview + e.wview / 2),
          RoundSaturate(-std::sin(b) * px + std::cos(b) * py + e.yview + e.hview / 2)};
}

IntPoint RoomToRegion(const MouseMapEntry& e, double x, double y) {
  // This direction divides by the view sizes, so it checks those instead of the port sizes.
  if (!e.in_use || e.wview == 0 || e.hview == 0) return {RoundSaturate(x), RoundSaturate(y)};
  double dx = (x - e.xview) * e.wport / e.wview, dy = (y - e.yview) * e.hport / e.hview;
  if (std::fabs(e.angle) < 0.01) return {RoundSaturate(e.xport + dx), RoundSaturate(e.yport + dy)};
  // Rotates by the positive angle about the port's centre, the inverse of RegionToRoom.
  double b = e.angle * kPi / 180, px = dx - e.wport / 2, py = dy - e.hport / 2;
  return {RoundSaturate(std::cos(b) * px + std::sin(b) * py + e.xport + e.wport / 2),
          RoundSaturate(-std::sin(b) * px + std::cos(b) * py + e.yport + e.hport / 2)};
}

IntPoint RegionToRoomThrough(const MouseMap& map, int32_t id, double rx, double ry) {
  if (id < 0 || id >= kMouseMapSize) return {RoundSaturate(rx), RoundSaturate(ry)};
  return RegionToRoom(map[size_t(id)], rx, ry);
}

IntPoint RegionToRoomThroughViews(const MouseMap& map, double rx, double ry) {
  IntPoint last{RoundSaturate(rx), RoundSaturate(ry)};
  // Scans from the highest index down and returns the first mapping that lands inside its own
  // half-open view rectangle. Because `last` is overwritten each time, a miss everywhere leaves
  // the lowest in-use entry's mapping.
  for (int i = kMouseMapSize - 1; i >= 0; --i) {
    const MouseMapEntry& e = map[size_t(i)];
    if (!e.in_use) continue;
    last = RegionToRoom(e, rx, ry);
    if (e.xview <= last.x && last.x < e.xview + e.wview && e.yview <= last.y && last.y < e.yview + e.hview) return last;
  }
  return last;
}

int32_t FirstEntryInUse(const MouseMap& map) {
  for (int i = 0; i < kMouseMapSize; ++i)
    if (map[size_t(i)].in_use) return i;
  return -1;
}

}  // namespace qv
