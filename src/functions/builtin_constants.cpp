/*
 * Registers the scripting language's built-in named constants into a constant table in a fixed
 * order. Plain name-value lists are added as they stand. Numbered runs build names by appending
 * each number to a prefix, with values rising by one from a first value. RegisterBuiltinConstants
 * interleaves the two kinds so that each run sits where its first name falls in that order, and
 * each list is named by its first and last entries.
 */
#include "functions/builtin_constants.h"

#include <string>

#include "resources/event_kinds.h"
#include "script/constant_table.h"

namespace qv {

namespace {

// A single constant. Its value is handed to the table as a real RValue, so every constant here is
// a real number.
struct Named {
  const char* name;
  double value;
};

// A numbered run such as vk_f1 .. vk_f12.
struct NumberedRun {
  // The name stem. Numbers are appended in decimal without padding, so vk_f with 12 gives vk_f12.
  const char* prefix;
  // The first number appended. first_number and last_number are both included in the run.
  int first_number;
  int last_number;
  // The value given to first_number; each following number adds one.
  double first_value;
};

// In registration order; a run stands where its first name belongs.
constexpr Named kUpToPageDown[] = {
    {"pr_pointlist", 1}, {"pr_linelist", 2}, {"pr_linestrip", 3},
    {"pr_trianglelist", 4}, {"pr_trianglestrip", 5}, {"pr_trianglefan", 6},

    {"c_aqua", 16776960}, {"c_black", 0}, {"c_blue", 16711680}, {"c_dkgray", 4210752},
    {"c_fuchsia", 16711935}, {"c_gray", 8421504}, {"c_green", 32768}, {"c_lime", 65280},
    {"c_ltgray", 12632256}, {"c_maroon", 128}, {"c_navy", 8388608}, {"c_olive", 32896},
    {"c_purple", 8388736}, {"c_red", 255}, {"c_silver", 12632256}, {"c_teal", 8421376},
    {"c_white", 16777215}, {"c_yellow", 65535}, {"c_orange", 4235519},

    {"bm_normal", 0}, {"bm_add", 1}, {"bm_max", 2}, {"bm_subtract", 3},
    {"bm_zero", 1}, {"bm_one", 2}, {"bm_src_color", 3}, {"bm_inv_src_color", 4},
    {"bm_src_alpha", 5}, {"bm_inv_src_alpha", 6}, {"bm_dest_alpha", 7}, {"bm_inv_dest_alpha", 8},
    {"bm_dest_color", 9}, {"bm_inv_dest_color", 10}, {"bm_src_alpha_sat", 11},

    {"se_none", 0}, {"se_chorus", 1}, {"se_echo", 2}, {"se_flanger", 4},
    {"se_gargle", 8}, {"se_reverb", 16}, {"se_compressor", 32}, {"se_equalizer", 64},

    {"fa_left", 0}, {"fa_center", 1}, {"fa_right", 2}, {"fa_top", 0}, {"fa_middle", 1}, {"fa_bottom", 2},

    {"mb_any", -1}, {"mb_none", 0}, {"mb_left", 1}, {"mb_right", 2}, {"mb_middle", 3},

    {"vk_nokey", 0}, {"vk_anykey", 1}, {"vk_enter", 13}, {"vk_return", 13}, {"vk_shift", 16},
    {"vk_control", 17}, {"vk_alt", 18}, {"vk_escape", 27}, {"vk_space", 32}, {"vk_backspace", 8},
    {"vk_tab", 9}, {"vk_pause", 19}, {"vk_printscreen", 44}, {"vk_left", 37}, {"vk_right", 39},
    {"vk_up", 38}, {"vk_down", 40}, {"vk_home", 36}, {"vk_end", 35}, {"vk_delete", 46},
    {"vk_insert", 45}, {"vk_pageup", 33}, {"vk_pagedown", 34},
};

// vk_f1 to vk_f12 take the values 112 to 123.
constexpr NumberedRun kFunctionKeys = {"vk_f", 1, 12, 112};
// vk_numpad0 to vk_numpad9 take the values 96 to 105.
constexpr NumberedRun kNumpadKeys = {"vk_numpad", 0, 9, 96};

// Event names take their values from the event-kind constants rather than literals. The joystick 1
// directions take the value of kMouseJoystick1Left and the three values after it.
constexpr Named kDivideToJoystick1Down[] = {
    {"vk_divide", 111}, {"vk_multiply", 106}, {"vk_subtract", 109}, {"vk_add", 107},
    {"vk_decimal", 110}, {"vk_lshift", 160}, {"vk_lcontrol", 162}, {"vk_lalt", 164},
    {"vk_rshift", 161}, {"vk_rcontrol", 163}, {"vk_ralt", 165},

    {"ev_create", kEventCreate}, {"ev_destroy", kEventDestroy}, {"ev_step", kEventStep},
    {"ev_alarm", kEventAlarm}, {"ev_keyboard", kEventKeyboard}, {"ev_mouse", kEventMouse},
    {"ev_collision", kEventCollision}, {"ev_other", kEventOther}, {"ev_draw", kEventDraw},
    {"ev_keypress", kEventKeyPress}, {"ev_keyrelease", kEventKeyRelease}, {"ev_trigger", kEventTrigger},

    {"ev_left_button", kMouseLeftButton}, {"ev_right_button", kMouseRightButton},
    {"ev_middle_button", kMouseMiddleButton}, {"ev_no_button", kMouseNoButton},
    {"ev_left_press", kMouseLeftPressed}, {"ev_right_press", kMouseRightPressed},
    {"ev_middle_press", kMouseMiddlePressed}, {"ev_left_release", kMouseLeftReleased},
    {"ev_right_release", kMouseRightReleased}, {"ev_middle_release", kMouseMiddleReleased},
    {"ev_mouse_enter", kMouseEnter}, {"ev_mouse_leave", kMouseLeave},
    {"ev_global_press", kMouseGlobalPress}, {"ev_global_release", kMouseGlobalRelease},
    {"ev_joystick1_left", kMouseJoystick1Left}, {"ev_joystick1_right", kMouseJoystick1Left + 1},
    {"ev_joystick1_up", kMouseJoystick1Left + 2}, {"ev_joystick1_down", kMouseJoystick1Left + 3},
};

// From ev_joystick1_button1 to the button count, with values rising from kMouseJoystick1Button1.
constexpr NumberedRun kJoystick1Buttons = {"ev_joystick1_button", 1, kJoystickButtonCount, kMouseJoystick1Button1};

constexpr Named kJoystick2Directions[] = {
    {"ev_joystick2_left", kMouseJoystick2Left}, {"ev_joystick2_right", kMouseJoystick2Left + 1},
    {"ev_joystick2_up", kMouseJoystick2Left + 2}, {"ev_joystick2_down", kMouseJoystick2Left + 3},
};

// Same shape as the joystick 1 buttons, starting from kMouseJoystick2Button1.
constexpr NumberedRun kJoystick2Buttons = {"ev_joystick2_button", 1, kJoystickButtonCount, kMouseJoystick2Button1};

// The global right and middle buttons, presses and releases take the one and two values after
// their left counterparts.
constexpr Named kGlobalMouseToNoMoreHealth[] = {
    {"ev_global_left_button", kMouseGlobalLeftButton}, {"ev_global_right_button", kMouseGlobalLeftButton + 1},
    {"ev_global_middle_button", kMouseGlobalLeftButton + 2}, {"ev_global_left_press", kMouseGlobalLeftPressed},
    {"ev_global_right_press", kMouseGlobalLeftPressed + 1}, {"ev_global_middle_press", kMouseGlobalLeftPressed + 2},
    {"ev_global_left_release", kMouseGlobalLeftReleased}, {"ev_global_right_release", kMouseGlobalLeftReleased + 1},
    {"ev_global_middle_release", kMouseGlobalLeftReleased + 2},
    {"ev_mouse_wheel_up", kMouseWheelUp}, {"ev_mouse_wheel_down", kMouseWheelDown},

    {"ev_outside", kOtherOutside}, {"ev_boundary", kOtherBoundary}, {"ev_game_start", kOtherGameStart},
    {"ev_game_end", kOtherGameEnd}, {"ev_room_start", kOtherRoomStart}, {"ev_room_end", kOtherRoomEnd},
    {"ev_no_more_lives", kOtherNoMoreLives}, {"ev_animation_end", kOtherAnimationEnd},
    {"ev_end_of_path", kOtherEndOfPath}, {"ev_no_more_health", kOtherNoMoreHealth},
};

// Numbered from 0, so the last number is kUserEventCount - 1. A count of N gives ev_user0 to
// ev_user(N-1), with values from kOtherUser0 upward.
constexpr NumberedRun kUserEvents = {"ev_user", 0, kUserEventCount - 1, kOtherUser0};

// Names may share a value, such as ty_real and dll_cdecl both at 0. Each name is still its own
// entry in the table.
constexpr Named kCloseButtonToEffects[] = {
    {"ev_close_button", kOtherCloseButton},

    {"ev_step_normal", kStepNormal}, {"ev_step_begin", kStepBegin}, {"ev_step_end", kStepEnd},

    {"ty_real", 0}, {"ty_string", 1}, {"dll_cdecl", 0}, {"dll_stdcall", 1},

    {"fa_readonly", 1}, {"fa_hidden", 2}, {"fa_sysfile", 4}, {"fa_volumeid", 8},
    {"fa_directory", 16}, {"fa_archive", 32},

    {"cr_default", 0}, {"cr_none", -1}, {"cr_arrow", -2},
    {"cr_arrrow", -2},  // a second name, spelled so in games that use it
    {"cr_cross", -3}, {"cr_beam", -4}, {"cr_size_nesw", -6}, {"cr_size_ns", -7}, {"cr_size_nwse", -8},
    {"cr_size_we", -9}, {"cr_uparrow", -10}, {"cr_hourglass", -11}, {"cr_drag", -12}, {"cr_nodrop", -13},
    {"cr_hsplit", -14}, {"cr_vsplit", -15}, {"cr_multidrag", -16}, {"cr_sqlwait", -17}, {"cr_no", -18},
    {"cr_appstart", -19}, {"cr_help", -20}, {"cr_handpoint", -21}, {"cr_size_all", -22},

    {"pt_shape_pixel", 0}, {"pt_shape_disk", 1}, {"pt_shape_square", 2}, {"pt_shape_line", 3},
    {"pt_shape_star", 4}, {"pt_shape_circle", 5}, {"pt_shape_ring", 6}, {"pt_shape_sphere", 7},
    {"pt_shape_flare", 8}, {"pt_shape_spark", 9}, {"pt_shape_explosion", 10}, {"pt_shape_cloud", 11},
    {"pt_shape_smoke", 12}, {"pt_shape_snow", 13},
    {"ps_distr_linear", 0}, {"ps_distr_gaussian", 1}, {"ps_distr_invgaussian", 2},
    {"ps_shape_rectangle", 0}, {"ps_shape_ellipse", 1}, {"ps_shape_diamond", 2}, {"ps_shape_line", 3},
    {"ps_force_constant", 0}, {"ps_force_linear", 1}, {"ps_force_quadratic", 2},
    {"ps_deflect_vertical", 0}, {"ps_deflect_horizontal", 1},
    {"ps_change_all", 0}, {"ps_change_shape", 1}, {"ps_change_motion", 2},

    {"ef_explosion", 0}, {"ef_ring", 1}, {"ef_ellipse", 2}, {"ef_firework", 3}, {"ef_smoke", 4},
    {"ef_smokeup", 5}, {"ef_star", 6}, {"ef_spark", 7}, {"ef_flare", 8}, {"ef_cloud", 9},
    {"ef_rain", 10}, {"ef_snow", 11},
};

// Templated on the array size, so a list of any length is accepted without passing a count.
template <size_t N>
void Add(ConstantTable& table, const Named (&list)[N]) {
  // Names are added in list order, once each.
  for (const Named& c : list) table.Add(c.name, RValue(c.value));
}

void Add(ConstantTable& table, const NumberedRun& run) {
  for (int n = run.first_number; n <= run.last_number; ++n) {
    // The value is the first value plus the offset from first_number. For the numpad run, n = 7
    // gives vk_numpad7 = 96 + 7 = 103.
    table.Add(run.prefix + std::to_string(n), RValue(run.first_value + (n - run.first_number)));
  }
}

}  // namespace

// The calls follow the order given by the list names: each run goes between the list ending just
// before its first name and the list starting just after its last.
void RegisterBuiltinConstants(ConstantTable& table) {
  Add(table, kUpToPageDown);
  Add(table, kFunctionKeys);
  Add(table, kNumpadKeys);
  Add(table, kDivideToJoystick1Down);
  Add(table, kJoystick1Buttons);
  Add(table, kJoystick2Directions);
  Add(table, kJoystick2Buttons);
  Add(table, kGlobalMouseToNoMoreHealth);
  Add(table, kUserEvents);
  Add(table, kCloseButtonToEffects);
}

}  // namespace qv
