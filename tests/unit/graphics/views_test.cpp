/*
 * Tests for the pure view and mapping functions: views following a position inside a room, mapping
 * points between region and room through one or several views, and placing the region inside a
 * window. No device is needed; each case is a value passed through one function and checked.
 */
#include <gtest/gtest.h>

#include "graphics/views.h"
#include "graphics/window_state.h"
#include "resources/room.h"

namespace qv {
namespace {

// Only the horizontal fields vary, because every following case moves the view along x alone; the
// height is fixed at 100.
CView View(int32_t x, int32_t w, int32_t border, int32_t speed) {
  CView v;
  v.visible = true;
  v.view_x = x;
  v.view_width = w;
  v.view_height = 100;
  v.horizontal_border = border;
  v.horizontal_speed = speed;
  return v;
}

TEST(ViewFollowing, StaysInsideTheRoomAndWithinItsSpeed) {
  struct Case {
    const char* what;
    CView view;
    int32_t x;
    int32_t expected_x;
  } cases[] = {
      {"clamped at the left edge", View(300, 200, 100, -1), 50, 0},
      {"pulled by the left border", View(300, 200, 32, -1), 50, 18},
      {"pushed by the right border", View(0, 200, 32, -1), 190, 22},
      {"inside the borders: unmoved", View(100, 200, 32, -1), 200, 100},
      {"a view wider than the room ends at its right edge", View(0, 1200, 32, -1), 500, -200},
      {"borders as wide as the view centre it", View(0, 200, 100, -1), 500, 400},
      {"speed limited", View(0, 200, 32, 5), 500, 5},
      {"speed limited going left", View(500, 200, 32, 5), 100, 495},
  };
  // The room is 1000 wide, as the wider-view case shows: 1000 - 1200 = -200. Pulled by the left
  // border: 50 - 32 = 18. Pushed by the right border: 190 + 32 - 200 = 22. With speed 5 the view
  // moves at most 5 per call, so from 0 it only reaches 5.
  for (Case& c : cases) {
    FollowPosition(c.view, c.x, 50, 1000, 100);
    EXPECT_EQ(c.view.view_x, c.expected_x) << c.what;
  }
}

MouseMapEntry Entry(double xview, double yview, double wview, double hview, double xport, double yport, double wport,
                    double hport, double angle = 0) {
  return {true, xview, yview, wview, hview, xport, yport, wport, hport, angle};
}

TEST(MouseMapping, ThroughOneViewBothWays) {
  MouseMapEntry e = Entry(100, 50, 200, 100, 10, 20, 400, 200);
  // The port is twice the view's size, so (210 - 10) / 2 + 100 = 200 and (120 - 20) / 2 + 50 =
  // 100.
  IntPoint room = RegionToRoom(e, 210, 120);
  EXPECT_EQ(room.x, 200);
  EXPECT_EQ(room.y, 100);
  IntPoint region = RoomToRegion(e, 200, 100);
  EXPECT_EQ(region.x, 210);
  EXPECT_EQ(region.y, 120);
  // A turned view maps back to where it came from.
  MouseMapEntry turned = Entry(0, 0, 100, 100, 0, 0, 100, 100, 90);
  IntPoint r = RoomToRegion(turned, 80, 50);
  IntPoint back = RegionToRoom(turned, r.x, r.y);
  EXPECT_EQ(back.x, 80);
  EXPECT_EQ(back.y, 50);
  // A port of size 0 cannot map: the region position comes back.
  IntPoint same = RegionToRoom(Entry(0, 0, 10, 10, 0, 0, 0, 10), 7, 8);
  EXPECT_EQ(same.x, 7);
  EXPECT_EQ(same.y, 8);
}

TEST(MouseMapping, OverlappingViewsPreferTheHigherOne) {
  MouseMap map{};
  map[0] = Entry(0, 0, 100, 100, 0, 0, 100, 100);
  // Both ports cover region 10,10, and the result 510 comes from map[1], the higher index.
  map[1] = Entry(500, 500, 100, 100, 0, 0, 100, 100);
  IntPoint p = RegionToRoomThroughViews(map, 10, 10);
  EXPECT_EQ(p.x, 510);
  // Outside both views' rooms: mapped through the lowest view in use.
  map[1] = Entry(500, 500, 100, 100, 50, 50, 50, 50);
  // Region 10,10 now lies outside map[1]'s port, which starts at 50, so map[0] maps it unchanged
  // to 10.
  p = RegionToRoomThroughViews(map, 10, 10);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(FirstEntryInUse(map), 0);
  // An empty map has no entry in use, and the position comes back as it was.
  EXPECT_EQ(RegionToRoomThroughViews(MouseMap{}, 3, 4).y, 4);
}

TEST(RegionMapping, StretchAndKeepAspect) {
  WindowState w;
  w.region_w = 640;
  w.region_h = 480;
  w.region_scale = 0;
  // With scale 0 the region is stretched over the window: 1280 / 640 = 2, so window 10 becomes
  // region 5.
  IntPoint p = WindowToRegion(w, 1280, 960, 10, 10);
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 5);
  IntPoint back = RegionToWindow(w, 1280, 960, 5, 5);
  EXPECT_EQ(back.x, 10);
  EXPECT_EQ(back.y, 10);

  w.region_scale = -1;
  // Keeping the aspect in 1000 x 500 gives a width of 500 * 640 / 480 = 666.7, rounded to 667. The
  // area is centred at (1000 - 667) / 2 = 166.
  DeviceRect area = DrawArea(w, 1000, 500);
  EXPECT_EQ(area.width, 667);
  EXPECT_EQ(area.height, 500);
  EXPECT_EQ(area.x, 166);
  EXPECT_EQ(area.y, 0);

  w.region_scale = 1;
  // Scale 1 keeps the region at 640 x 480, centred in 800 x 600, so it starts at 80,60, which maps
  // back to region 0.
  area = DrawArea(w, 800, 600);
  EXPECT_EQ(area.x, 80);
  EXPECT_EQ(area.y, 60);
  EXPECT_EQ(WindowToRegion(w, 800, 600, 80, 60).x, 0);
}

}  // namespace
}  // namespace qv
