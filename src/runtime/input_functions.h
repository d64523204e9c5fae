#pragma once

namespace qv {

class FunctionRegistry;

// keyboard_*, mouse_*, io_clear, io_handle and the mouse question of the action lists.
void RegisterInputFunctions(FunctionRegistry& registry);
// joystick_*.
void RegisterJoystickFunctions(FunctionRegistry& registry);

}  // namespace qv
