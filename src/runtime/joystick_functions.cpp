// The joystick functions: joystick 2 is the second device, any other id the first.
#include <cstdint>

#include "platform/platform.h"
#include "runtime/input_functions.h"
#include "runtime/runtime_call.h"

namespace qv {

namespace {

// Raw positions below and above which joystick_direction leaves the centre.
constexpr int32_t kLowPosition = 20000;
// A raw position of 30000 lies between this bound and kLowPosition, so it counts as the middle row
// or column.
constexpr int32_t kHighPosition = 44001;
// Returned when the joystick does not answer; a stick in the middle on both axes gives the same
// value, 96 + 3 + 2.
constexpr int32_t kCentredDirection = 101;  // vk_numpad5

// Calls `f(reading)` when the joystick the first argument names answers; otherwise
// returns `failed`.
template <class F>
void WithJoystick(CallContext& call, double failed, F f) {
  WithRuntime(call, [&](RuntimeCall& rc) {
    JoystickReading j;
    // Any id other than 2, including 0 and negative ids, reads device 1.
    if (rc.game.platform.ReadJoystick(rc.ClampedInt(0) == 2 ? 2 : 1, j)) f(rc, j);
    else rc.Return(failed);
  });
}

void JoystickExists(CallContext& call) {
  WithJoystick(call, 0, [](RuntimeCall& rc, const JoystickReading&) { rc.Return(1); });
}

void JoystickName(CallContext& call) {
  // Set before the read, so the result stays an empty string when the joystick does not answer.
  call.result.SetString("");
  WithRuntime(call, [](RuntimeCall& rc) {
    JoystickReading j;
    if (rc.game.platform.ReadJoystick(rc.ClampedInt(0) == 2 ? 2 : 1, j)) rc.call.result.SetString(j.name);
  });
}

void JoystickAxes(CallContext& call) {
  WithJoystick(call, 0, [](RuntimeCall& rc, const JoystickReading& j) { rc.Return(j.axis_count); });
}

void JoystickButtons(CallContext& call) {
  WithJoystick(call, 0, [](RuntimeCall& rc, const JoystickReading& j) { rc.Return(j.button_count); });
}

void JoystickHasPov(CallContext& call) {
  WithJoystick(call, 0, [](RuntimeCall& rc, const JoystickReading& j) { rc.Return(j.has_pov); });
}

void JoystickCheckButton(CallContext& call) {
  WithJoystick(call, 0, [](RuntimeCall& rc, const JoystickReading& j) {
    int32_t b = rc.ClampedInt(1);
    // Button b is bit b - 1 of the mask, so button 1 is bit 0; numbers outside 1 to
    // kJoystickMaxButtons give false without shifting.
    rc.Return(b >= 1 && b <= kJoystickMaxButtons && (j.buttons & (uint32_t(1) << (b - 1))) != 0);
  });
}

template <int kAxis>
void JoystickPos(CallContext& call) {
  WithJoystick(call, 0, [](RuntimeCall& rc, const JoystickReading& j) {
    // A raw value equal to kJoystickCentre gives 0, twice that value gives 1, and 0 gives -1.
    rc.Return(j.axes[size_t(kAxis)] / double(kJoystickCentre) - 1);
  });
}

void JoystickPov(CallContext& call) {
  WithJoystick(call, -1, [](RuntimeCall& rc, const JoystickReading& j) {
    double degrees = j.pov / 100.0;
    // The reading is in hundredths of a degree, so 9000 gives 90; any reading above 36000 gives
    // -1.
    rc.Return(degrees > 360 ? -1 : degrees);
  });
}

// The numeric-keypad key in the joystick's direction, vk_numpad1 to vk_numpad9.
void JoystickDirection(CallContext& call) {
  WithJoystick(call, kCentredDirection, [](RuntimeCall& rc, const JoystickReading& j) {
    const int32_t x = j.axes[0], y = j.axes[1];
    // A low y adds 6, a middle y adds 3 and a high y adds 0; x adds 1, 2 or 3 from low to high.
    // For example, x 10000 and y 50000 give 96 + 0 + 1 = 97, vk_numpad1.
    int32_t row = y < kLowPosition ? 6 : y < kHighPosition ? 3 : 0;
    int32_t column = x < kLowPosition ? 1 : x < kHighPosition ? 2 : 3;
    rc.Return(96 + row + column);
  });
}

// Every function takes one argument, the joystick id, except joystick_check_button, which also
// reads a button number.
constexpr FunctionSpec kJoystickFunctions[] = {
    {"joystick_exists", 1, JoystickExists},
    {"joystick_name", 1, JoystickName},
    {"joystick_axes", 1, JoystickAxes},
    {"joystick_buttons", 1, JoystickButtons},
    {"joystick_has_pov", 1, JoystickHasPov},
    {"joystick_direction", 1, JoystickDirection},
    {"joystick_check_button", 2, JoystickCheckButton},
    {"joystick_xpos", 1, JoystickPos<0>},
    {"joystick_ypos", 1, JoystickPos<1>},
    {"joystick_zpos", 1, JoystickPos<2>},
    {"joystick_rpos", 1, JoystickPos<3>},
    {"joystick_upos", 1, JoystickPos<4>},
    {"joystick_vpos", 1, JoystickPos<5>},
    {"joystick_pov", 1, JoystickPov},
};

}  // namespace

void RegisterJoystickFunctions(FunctionRegistry& registry) { registry.RegisterTable(kJoystickFunctions); }

}  // namespace qv
