#pragma once
// Drawing a whole room: views following their objects, each view's backgrounds,
// tiles, instances and particle systems by depth, foregrounds and the cursor.
#include <string>

namespace qv {

struct Game;

// At a room start: the region fits the room or its views, and the window the region.
void SetupRoomRegion(Game& game);
void UpdateViews(Game& game);
void DrawScreen(Game& game);
void DrawRoomRect(Game& game, double left, double top, double right, double bottom);
std::string RoomCaption(const Game& game);
// The mouse through the views into the room's mouse_x and mouse_y.
void UpdateRoomMouse(Game& game);

}  // namespace qv
