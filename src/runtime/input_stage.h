#pragma once
// The step's input stages: keyboard, key-press and key-release events, joystick events,
// and mouse events on the instances under the mouse and on all.

namespace qv {

struct Game;

void KeyboardEvents(Game& game);
void JoystickEvents(Game& game);
void MouseEvents(Game& game);

}  // namespace qv
