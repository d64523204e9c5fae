// Built-in variables of the game as a whole: rooms, score, input, clock and errors.
#include <filesystem>

#include "platform/program_path.h"
#include "runtime/builtin_variable_tables.h"
#include "runtime/events.h"
#include "runtime/room_changes.h"
#include "runtime/variable_access.h"

namespace qv {

namespace {

#define QV_GAME_GET(name, expr)                                           \
  void name(ScriptEngine& engine, ScriptInstance&, int32_t index, RValue& out) { \
    Game* g = GameOf(engine);                                              \
    if (!g) return;                                                        \
    GameRuntime& rt = g->runtime;                                          \
    (void)rt;                                                              \
    (void)index;                                                           \
    out = (expr);                                                          \
  }

#define QV_GAME_SET(name, body)                                                              \
  bool name(ScriptEngine& engine, ScriptInstance&, int32_t index, const RValue& value) {     \
    Game* g = GameOf(engine);                                                                \
    if (!g) return false;                                                                    \
    GameRuntime& rt = g->runtime;                                                            \
    (void)rt;                                                                                \
    (void)index;                                                                             \
    body;                                                                                    \
    return true;                                                                             \
  }

RValue R(double v) { return RValue(v); }
RValue S(std::string_view s) { return RValue::String(s); }

const CRoom* RoomSettings(Game* g) { return g->runtime.current ? &g->runtime.current->settings : nullptr; }

LocalDateTime LocalNow(Game* g) { return g->platform.LocalNow(); }

std::string ProgramDirectory() {
  std::string path = ProgramPath();
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

QV_GAME_GET(GetArgumentRelative, R(rt.argument_relative))
QV_GAME_GET(GetRoom, R(rt.room))
QV_GAME_SET(SetRoom, GotoRoom(*g, IntOf(value), rt.transition_kind))
QV_GAME_GET(GetRoomFirst, R(g->data.room_order.empty() ? -1 : g->data.room_order.front()))
QV_GAME_GET(GetRoomLast, R(g->data.room_order.empty() ? -1 : g->data.room_order.back()))
QV_GAME_GET(GetTransitionKind, R(rt.transition_kind))
QV_GAME_SET(SetTransitionKind, rt.transition_kind = IntOf(value))
QV_GAME_GET(GetTransitionSteps, R(rt.transition_steps))
QV_GAME_SET(SetTransitionSteps, rt.transition_steps = std::max(1, IntOf(value)))
QV_GAME_GET(GetScore, R(rt.score))
QV_GAME_SET(SetScore, rt.score = IntOf(value))
QV_GAME_GET(GetLives, R(rt.lives))
QV_GAME_SET(SetLives, {
  int32_t old = rt.lives;
  rt.lives = IntOf(value);
  if (old > 0 && rt.lives <= 0) PerformEventAll(*g, kEventOther, kOtherNoMoreLives);
})
QV_GAME_GET(GetHealth, R(rt.health))
QV_GAME_SET(SetHealth, {
  double old = rt.health;
  rt.health = value.Real();
  if (old > 0 && rt.health <= 0) PerformEventAll(*g, kEventOther, kOtherNoMoreHealth);
})
QV_GAME_GET(GetGameId, R(g->data.game_id))
QV_GAME_GET(GetWorkingDirectory, S(std::filesystem::current_path().string()))
QV_GAME_GET(GetTempDirectory, S(g->temp.Path()))
QV_GAME_GET(GetProgramDirectory, S(ProgramDirectory()))
QV_GAME_GET(GetInstanceCount, R(rt.current ? double(rt.current->InstanceCount()) : 0))
QV_GAME_GET(GetInstanceId, R(rt.current && index >= 0 && size_t(index) < rt.current->InstanceCount()
                                 ? rt.current->InstanceAt(size_t(index))->id
                                 : -4))
QV_GAME_GET(GetRoomWidth, R(RoomSettings(g) ? RoomSettings(g)->width : 0))
QV_GAME_GET(GetRoomHeight, R(RoomSettings(g) ? RoomSettings(g)->height : 0))
QV_GAME_GET(GetRoomCaption, S(RoomSettings(g) ? RoomSettings(g)->caption : std::string()))
QV_GAME_SET(SetRoomCaption, {
  if (rt.current) rt.current->settings.caption = std::string(value.Str());
})
QV_GAME_GET(GetRoomSpeed, R(RoomSettings(g) ? RoomSettings(g)->speed : 0))
bool SetRoomSpeed(ScriptEngine& engine, ScriptInstance&, int32_t, const RValue& value) {
  Game* g = GameOf(engine);
  if (!g) return false;
  int32_t speed = IntOf(value);
  if (speed <= 0) {
    engine.ReportError("Trying to set the room speed to a value <= 0.", false);
    return false;
  }
  if (g->runtime.current) g->runtime.current->settings.speed = speed;
  return true;
}
QV_GAME_GET(GetRoomPersistent, R(RoomSettings(g) && RoomSettings(g)->persistent))
QV_GAME_SET(SetRoomPersistent, {
  if (rt.current) rt.current->settings.persistent = BoolOf(value);
})

QV_GAME_GET(GetMouseX, R(rt.mouse_x))
QV_GAME_GET(GetMouseY, R(rt.mouse_y))
QV_GAME_GET(GetMouseButton, R(rt.input.mouse_button))
QV_GAME_SET(SetMouseButton, {
  int32_t b = IntOf(value);
  if (b >= 1 && b <= 3) rt.input.mouse_button = b;
})
QV_GAME_GET(GetMouseLastbutton, R(rt.input.mouse_lastbutton))
QV_GAME_SET(SetMouseLastbutton, {
  int32_t b = IntOf(value);
  if (b >= 1 && b <= 3) rt.input.mouse_lastbutton = b;
})
QV_GAME_GET(GetKeyboardKey, R(rt.input.keyboard_key))
QV_GAME_SET(SetKeyboardKey, {
  int32_t k = IntOf(value);
  if (k >= 0 && k <= 255) rt.input.keyboard_key = k;
})
QV_GAME_GET(GetKeyboardLastkey, R(rt.input.keyboard_lastkey))
QV_GAME_SET(SetKeyboardLastkey, {
  int32_t k = IntOf(value);
  if (k >= 0 && k <= 255) rt.input.keyboard_lastkey = k;
})
QV_GAME_GET(GetKeyboardLastchar, S(rt.input.keyboard_lastchar))
QV_GAME_SET(SetKeyboardLastchar, {
  if (!value.Str().empty()) rt.input.keyboard_lastchar = std::string(value.Str().substr(0, 1));
})
QV_GAME_GET(GetKeyboardString, S(rt.input.keyboard_string))
QV_GAME_SET(SetKeyboardString, rt.input.keyboard_string = std::string(value.Str()))
QV_GAME_GET(GetCursorSprite, R(rt.cursor_sprite))
QV_GAME_SET(SetCursorSprite, rt.cursor_sprite = IntOf(value))
QV_GAME_GET(GetShowScore, R(rt.show_score))
QV_GAME_SET(SetShowScore, {
  rt.show_score = BoolOf(value);
  rt.score_shown_set = true;
})
QV_GAME_GET(GetShowLives, R(rt.show_lives))
QV_GAME_SET(SetShowLives, rt.show_lives = BoolOf(value))
QV_GAME_GET(GetShowHealth, R(rt.show_health))
QV_GAME_SET(SetShowHealth, rt.show_health = BoolOf(value))
QV_GAME_GET(GetCaptionScore, S(rt.caption_score))
QV_GAME_SET(SetCaptionScore, rt.caption_score = std::string(value.Str()))
QV_GAME_GET(GetCaptionLives, S(rt.caption_lives))
QV_GAME_SET(SetCaptionLives, rt.caption_lives = std::string(value.Str()))
QV_GAME_GET(GetCaptionHealth, S(rt.caption_health))
QV_GAME_SET(SetCaptionHealth, rt.caption_health = std::string(value.Str()))
QV_GAME_GET(GetFps, R(rt.fps))
// Milliseconds of a monotonic clock, wrapped like a 32-bit tick count.
QV_GAME_GET(GetCurrentTime, R(double(uint32_t(uint64_t(g->platform.MicroTime() / 1000)))))
QV_GAME_GET(GetCurrentYear, R(LocalNow(g).year))
QV_GAME_GET(GetCurrentMonth, R(LocalNow(g).month))
QV_GAME_GET(GetCurrentDay, R(LocalNow(g).day))
QV_GAME_GET(GetCurrentWeekday, R(LocalNow(g).weekday))
QV_GAME_GET(GetCurrentHour, R(LocalNow(g).hour))
QV_GAME_GET(GetCurrentMinute, R(LocalNow(g).minute))
QV_GAME_GET(GetCurrentSecond, R(LocalNow(g).second))
QV_GAME_GET(GetEventType, R(rt.event.type))
QV_GAME_GET(GetEventNumber, R(rt.event.number))
QV_GAME_GET(GetEventObject, R(rt.event.object))
QV_GAME_GET(GetEventAction, R(rt.event.action))
QV_GAME_GET(GetSecureMode, R(rt.secure_mode))
QV_GAME_GET(GetDebugMode, R(g->debug_mode))
QV_GAME_GET(GetErrorOccurred, R(engine.ErrorOccurred()))
QV_GAME_SET(SetErrorOccurred, engine.SetErrorOccurred(value.Real() >= 0.5))
QV_GAME_GET(GetErrorLast, S(engine.ErrorLast()))
QV_GAME_SET(SetErrorLast, engine.SetErrorLast(value.Str()))
QV_GAME_GET(GetVersion, R(800))

#undef QV_GAME_GET
#undef QV_GAME_SET

constexpr BuiltinVariableSpec kGameVariables[] = {
    {"argument_relative", GetArgumentRelative, nullptr},
    {"room", GetRoom, SetRoom},
    {"room_first", GetRoomFirst, nullptr},
    {"room_last", GetRoomLast, nullptr},
    {"transition_kind", GetTransitionKind, SetTransitionKind},
    {"transition_steps", GetTransitionSteps, SetTransitionSteps},
    {"score", GetScore, SetScore},
    {"lives", GetLives, SetLives},
    {"health", GetHealth, SetHealth},
    {"game_id", GetGameId, nullptr},
    {"working_directory", GetWorkingDirectory, nullptr},
    {"temp_directory", GetTempDirectory, nullptr},
    {"program_directory", GetProgramDirectory, nullptr},
    {"instance_count", GetInstanceCount, nullptr},
    {"instance_id", GetInstanceId, nullptr},
    {"room_width", GetRoomWidth, nullptr},
    {"room_height", GetRoomHeight, nullptr},
    {"room_caption", GetRoomCaption, SetRoomCaption},
    {"room_speed", GetRoomSpeed, SetRoomSpeed},
    {"room_persistent", GetRoomPersistent, SetRoomPersistent},
    {"mouse_x", GetMouseX, nullptr},
    {"mouse_y", GetMouseY, nullptr},
    {"mouse_button", GetMouseButton, SetMouseButton},
    {"mouse_lastbutton", GetMouseLastbutton, SetMouseLastbutton},
    {"keyboard_key", GetKeyboardKey, SetKeyboardKey},
    {"keyboard_lastkey", GetKeyboardLastkey, SetKeyboardLastkey},
    {"keyboard_lastchar", GetKeyboardLastchar, SetKeyboardLastchar},
    {"keyboard_string", GetKeyboardString, SetKeyboardString},
    {"cursor_sprite", GetCursorSprite, SetCursorSprite},
    {"show_score", GetShowScore, SetShowScore},
    {"show_lives", GetShowLives, SetShowLives},
    {"show_health", GetShowHealth, SetShowHealth},
    {"caption_score", GetCaptionScore, SetCaptionScore},
    {"caption_lives", GetCaptionLives, SetCaptionLives},
    {"caption_health", GetCaptionHealth, SetCaptionHealth},
    {"fps", GetFps, nullptr},
    {"current_time", GetCurrentTime, nullptr},
    {"current_year", GetCurrentYear, nullptr},
    {"current_month", GetCurrentMonth, nullptr},
    {"current_day", GetCurrentDay, nullptr},
    {"current_weekday", GetCurrentWeekday, nullptr},
    {"current_hour", GetCurrentHour, nullptr},
    {"current_minute", GetCurrentMinute, nullptr},
    {"current_second", GetCurrentSecond, nullptr},
    {"event_type", GetEventType, nullptr},
    {"event_number", GetEventNumber, nullptr},
    {"event_object", GetEventObject, nullptr},
    {"event_action", GetEventAction, nullptr},
    {"secure_mode", GetSecureMode, nullptr},
    {"debug_mode", GetDebugMode, nullptr},
    {"error_occurred", GetErrorOccurred, SetErrorOccurred},
    {"error_last", GetErrorLast, SetErrorLast},
    {"quilvane_version", GetVersion, nullptr},
};

}  // namespace

void RegisterGameVariables(BuiltinVariableRegistry& registry) { registry.RegisterTable(kGameVariables); }

}  // namespace qv
