#pragma once
// What the main loop asks of whatever shows the game. Graphics implements it and the
// runner sets it once; until then nothing is shown (a bare engine, --eval, unit tests).
namespace qv {

struct Game;

class Screen {
 public:
  virtual ~Screen() = default;
  // On entering a room: the drawing region, window and used area fit the room or its views.
  virtual void SizeForRoom(Game&) {}
  // Draws the current room into the back buffer.
  virtual void Draw(Game&) {}
  // Shows the back buffer.
  virtual void Present(Game&) {}
  // A room change: before the old room is left, its picture kept for the transition;
  virtual void PrepareTransition(Game&) {}
  // after the new room's first drawing, the transition to it shown (or that drawing);
  virtual void RunTransition(Game&) {}
  // or, when the new room is not drawn, the prepared transition dropped.
  virtual void CancelTransition(Game&) {}
  virtual void TakeScreenshot(Game&) {}
  virtual void ToggleFullScreen(Game&) {}
  virtual void ShowGameInformation(Game&) {}
  // The window's mouse through the views into the room's mouse_x and mouse_y.
  virtual void UpdateMouse(Game&) {}
};

}  // namespace qv
