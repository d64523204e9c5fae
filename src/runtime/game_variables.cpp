// Built-in variables of the game as a whole: rooms, score, input, clock and errors.

#include <utility>

#include "platform/program_path.h"
#include "runtime/builtin_variable_tables.h"
#include "runtime/events.h"
#include "runtime/room_changes.h"
#include "runtime/variable_access.h"

namespace qv {

namespace {

// A field of the game reached through a chain of member pointers.
template <auto First, auto... Rest>
auto& Follow(auto& object) {
  // Applies each member pointer in turn, returning a reference so setters write through it.
  // Follow<&Game::runtime, &GameRuntime::score>(game) is game.runtime.score.
  if constexpr (sizeof...(Rest) == 0) return object.*First;
  else return Follow<Rest...>(object.*First);
}

// Get, GetReal and Set for one field at the end of Path. Without a game, Get leaves out unchanged
// and the other two return false.
template <auto... Path>
struct GameField {
  static void Get(const VariableContext& context, ScriptInstance&, int32_t, RValue& out) {
    if (Game* g = context.game) out = ValueOf(Follow<Path...>(*g));
  }
  // Exists only for fields whose type satisfies RealValued, so fields that fail that test have no
  // real-valued read.
  static bool GetReal(const VariableContext& context, ScriptInstance&, int32_t, double& out)
    requires RealValued<std::remove_cvref_t<decltype(Follow<Path...>(std::declval<Game&>()))>>
  {
    Game* g = context.game;
    if (g) out = double(Follow<Path...>(*g));
    return g != nullptr;
  }
  static bool Set(const VariableContext& context, ScriptInstance&, int32_t, const RValue& value) {
    Game* g = context.game;
    if (g) Store(Follow<Path...>(*g), value);
    return g != nullptr;
  }
};

// Shorthands for paths rooted at the runtime, its input state and the current event context.
template <auto... Path>
using Runtime = GameField<&Game::runtime, Path...>;
template <auto Field>
using Input = Runtime<&GameRuntime::input, Field>;
template <auto Field>
using Event = Runtime<&GameRuntime::event, Field>;

// An input field that keeps its value when the one assigned is outside Low..High.
template <auto Field, int32_t Low, int32_t High>
struct InputInRange : Input<Field> {
  // A value outside Low..High is dropped but still counts as a successful write. Setting
  // mouse_button to 5 keeps the old button and returns true.
  static bool Set(const VariableContext& context, ScriptInstance&, int32_t, const RValue& value) {
    Game* g = context.game;
    if (!g) return false;
    int32_t v = IntOf(value);
    if (v >= Low && v <= High) g->runtime.input.*Field = v;
    return true;
  }
};

// Null when no room is current; the room variables below rely on this.
const CRoom* RoomSettings(Game* g) { return g->runtime.current ? &g->runtime.current->settings : nullptr; }

// Keeps everything before the last '/'; a path without one gives an empty string. Only '/' is
// looked for. "/usr/games/x" gives "/usr/games".
std::string ProgramDirectory() {
  std::string path = ProgramPath();
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A setting of the current room; without a room reads give the field's empty value
// and writes are dropped.
template <auto Field>
struct RoomField {
  // Without a room the read gives a value-initialised field, for example 0 for a number.
  static void Get(const VariableContext& context, ScriptInstance&, int32_t, RValue& out) {
    Game* g = context.game;
    if (!g) return;
    const CRoom* room = RoomSettings(g);
    out = room ? ValueOf(room->*Field) : ValueOf(std::remove_cvref_t<decltype(room->*Field)>{});
  }
  static bool GetReal(const VariableContext& context, ScriptInstance&, int32_t, double& out)
    requires RealValued<std::remove_cvref_t<decltype(std::declval<CRoom&>().*Field)>>
  {
    Game* g = context.game;
    if (!g) return false;
    const CRoom* room = RoomSettings(g);
    out = room ? double(room->*Field) : 0.0;
    return true;
  }
  // Without a current room the write is dropped yet still reports success whenever there is a
  // game.
  static bool Set(const VariableContext& context, ScriptInstance&, int32_t, const RValue& value) {
    Game* g = context.game;
    if (g && g->runtime.current) Store(g->runtime.current->settings.*Field, value);
    return g != nullptr;
  }
};

// A part of the local date and time, from the platform's clock.
template <int LocalDateTime::*Part>
void GetDatePart(const VariableContext& context, ScriptInstance&, int32_t, RValue& out) {
  // Asks the platform for the local time on every read, so reading the year and then the second
  // may span a change of minute.
  if (Game* g = context.game) out = RValue(double(g->platform.LocalNow().*Part));
}

// Writing room does not store the index; it asks GotoRoom for a move using the current
// transition_kind.
bool SetRoom(const VariableContext& context, ScriptInstance&, int32_t, const RValue& value) {
  Game* g = context.game;
  if (g) GotoRoom(*g, IntOf(value), g->runtime.transition_kind);
  return g != nullptr;
}

// First picks the front of the room order, otherwise the back; an empty order gives -1.
template <bool First>
void GetRoomEnd(const VariableContext& context, ScriptInstance&, int32_t, RValue& out) {
  Game* g = context.game;
  if (!g) return;
  const std::vector<int32_t>& order = g->data.room_order;
  out = RValue(order.empty() ? -1.0 : double(First ? order.front() : order.back()));
}

// Values below 1 become 1, so 0 or -5 both store 1.
bool SetTransitionSteps(const VariableContext& context, ScriptInstance&, int32_t, const RValue& value) {
  Game* g = context.game;
  if (g) g->runtime.transition_steps = std::max(1, IntOf(value));
  return g != nullptr;
}

// Lives and health run the "no more" event when they fall from above 0 to 0 or less.
bool SetLives(const VariableContext& context, ScriptInstance&, int32_t, const RValue& value) {
  Game* g = context.game;
  if (!g) return false;
  int32_t old = g->runtime.lives;
  g->runtime.lives = IntOf(value);
  if (old > 0 && g->runtime.lives <= 0) PerformEventAll(*g, kEventOther, kOtherNoMoreLives);
  return true;
}
// Stores the plain real value, then fires no-more-health under the same above-0 to 0-or-less rule.
bool SetHealth(const VariableContext& context, ScriptInstance&, int32_t, const RValue& value) {
  Game* g = context.game;
  if (!g) return false;
  double old = g->runtime.health;
  g->runtime.health = value.Real();
  if (old > 0 && g->runtime.health <= 0) PerformEventAll(*g, kEventOther, kOtherNoMoreHealth);
  return true;
}

// Gives the working directory only when a game is present; the temp and program directories below
// follow the same rule.
void GetWorkingDirectory(const VariableContext& context, ScriptInstance&, int32_t, RValue& out) {
  if (context.game) out = RValue::String(WorkingDirectory());
}
void GetTempDirectory(const VariableContext& context, ScriptInstance&, int32_t, RValue& out) {
  if (Game* g = context.game) out = RValue::String(g->temp.Path());
}
void GetProgramDirectory(const VariableContext& context, ScriptInstance&, int32_t, RValue& out) {
  if (context.game) out = RValue::String(ProgramDirectory());
}

// Gives 0 when no room is current.
void GetInstanceCount(const VariableContext& context, ScriptInstance&, int32_t, RValue& out) {
  Game* g = context.game;
  if (g) out = RValue(g->runtime.current ? double(g->runtime.current->InstanceCount()) : 0.0);
}
// The id of the index-th live instance, -4 (noone) past the end.
void GetInstanceId(const VariableContext& context, ScriptInstance&, int32_t index, RValue& out) {
  Game* g = context.game;
  if (!g) return;
  RuntimeRoom* room = g->runtime.current;
  bool inside = room && index >= 0 && size_t(index) < room->InstanceCount();
  out = RValue(inside ? double(room->InstanceAt(size_t(index))->id) : -4.0);
}

// A speed of 0 or less is refused with a non-fatal error and a false return. With no room, a valid
// speed is accepted but not stored.
bool SetRoomSpeed(const VariableContext& context, ScriptInstance&, int32_t, const RValue& value) {
  Game* g = context.game;
  if (!g) return false;
  int32_t speed = IntOf(value);
  if (speed <= 0) {
    context.engine.ReportError("Trying to set the room speed to a value <= 0.", false);
    return false;
  }
  if (g->runtime.current) g->runtime.current->settings.speed = speed;
  return true;
}

// An empty string is ignored; a longer one keeps only its first byte.
bool SetKeyboardLastchar(const VariableContext& context, ScriptInstance&, int32_t, const RValue& value) {
  Game* g = context.game;
  if (g && !value.Str().empty()) g->runtime.input.keyboard_lastchar = std::string(value.Str().substr(0, 1));
  return g != nullptr;
}

// Setting show_score marks it as chosen by the game.
bool SetShowScore(const VariableContext& context, ScriptInstance&, int32_t, const RValue& value) {
  Game* g = context.game;
  if (!g) return false;
  g->runtime.show_score = BoolOf(value);
  g->runtime.score_shown_set = true;
  return true;
}

// Milliseconds of a monotonic clock, wrapped like a 32-bit tick count.
void GetCurrentTime(const VariableContext& context, ScriptInstance&, int32_t, RValue& out) {
  if (Game* g = context.game) out = RValue(double(uint32_t(uint64_t(g->platform.MicroTime() / 1000))));
}

void GetErrorOccurred(const VariableContext& context, ScriptInstance&, int32_t, RValue& out) {
  if (context.game) out = RValue(context.engine.ErrorOccurred() ? 1.0 : 0.0);
}
// Values of 0.5 and above count as true, so 0.4 clears the flag.
bool SetErrorOccurred(const VariableContext& context, ScriptInstance&, int32_t, const RValue& value) {
  if (!context.game) return false;
  context.engine.SetErrorOccurred(value.Real() >= 0.5);
  return true;
}
void GetErrorLast(const VariableContext& context, ScriptInstance&, int32_t, RValue& out) {
  if (context.game) out = RValue::String(context.engine.ErrorLast());
}
// Writes the engine's last error text directly; reads of error_last return it unchanged.
bool SetErrorLast(const VariableContext& context, ScriptInstance&, int32_t, const RValue& value) {
  if (!context.game) return false;
  context.engine.SetErrorLast(value.Str());
  return true;
}

// Gives the constant 800 whenever a game is present.
void GetVersion(const VariableContext& context, ScriptInstance&, int32_t, RValue& out) {
  if (context.game) out = RValue(800.0);
}

// Entries written as three fields give a name, a getter and a setter, where nullptr leaves the
// variable without a setter. The others are built through the Var, ReadOnly and WithSetter helpers
// from the field accessors above.
constexpr BuiltinVariableSpec kGameVariables[] = {
    ReadOnly<Runtime<&GameRuntime::argument_relative>>("argument_relative"),
    WithSetter<Runtime<&GameRuntime::room>>("room", SetRoom),
    {"room_first", GetRoomEnd<true>, nullptr},
    {"room_last", GetRoomEnd<false>, nullptr},
    Var<Runtime<&GameRuntime::transition_kind>>("transition_kind"),
    WithSetter<Runtime<&GameRuntime::transition_steps>>("transition_steps", SetTransitionSteps),
    Var<Runtime<&GameRuntime::score>>("score"),
    WithSetter<Runtime<&GameRuntime::lives>>("lives", SetLives),
    WithSetter<Runtime<&GameRuntime::health>>("health", SetHealth),
    ReadOnly<GameField<&Game::data, &GameData::game_id>>("game_id"),
    {"working_directory", GetWorkingDirectory, nullptr},
    {"temp_directory", GetTempDirectory, nullptr},
    {"program_directory", GetProgramDirectory, nullptr},
    {"instance_count", GetInstanceCount, nullptr},
    {"instance_id", GetInstanceId, nullptr},
    ReadOnly<RoomField<&CRoom::width>>("room_width"),
    ReadOnly<RoomField<&CRoom::height>>("room_height"),
    Var<RoomField<&CRoom::caption>>("room_caption"),
    WithSetter<RoomField<&CRoom::speed>>("room_speed", SetRoomSpeed),
    Var<RoomField<&CRoom::persistent>>("room_persistent"),
    ReadOnly<Runtime<&GameRuntime::mouse_x>>("mouse_x"),
    ReadOnly<Runtime<&GameRuntime::mouse_y>>("mouse_y"),
    Var<InputInRange<&InputState::mouse_button, 1, 3>>("mouse_button"),
    Var<InputInRange<&InputState::mouse_lastbutton, 1, 3>>("mouse_lastbutton"),
    Var<InputInRange<&InputState::keyboard_key, 0, 255>>("keyboard_key"),
    Var<InputInRange<&InputState::keyboard_lastkey, 0, 255>>("keyboard_lastkey"),
    {"keyboard_lastchar", Input<&InputState::keyboard_lastchar>::Get, SetKeyboardLastchar},
    Var<Input<&InputState::keyboard_string>>("keyboard_string"),
    Var<Runtime<&GameRuntime::cursor_sprite>>("cursor_sprite"),
    WithSetter<Runtime<&GameRuntime::show_score>>("show_score", SetShowScore),
    Var<Runtime<&GameRuntime::show_lives>>("show_lives"),
    Var<Runtime<&GameRuntime::show_health>>("show_health"),
    Var<Runtime<&GameRuntime::caption_score>>("caption_score"),
    Var<Runtime<&GameRuntime::caption_lives>>("caption_lives"),
    Var<Runtime<&GameRuntime::caption_health>>("caption_health"),
    ReadOnly<Runtime<&GameRuntime::fps>>("fps"),
    {"current_time", GetCurrentTime, nullptr},
    {"current_year", GetDatePart<&LocalDateTime::year>, nullptr},
    {"current_month", GetDatePart<&LocalDateTime::month>, nullptr},
    {"current_day", GetDatePart<&LocalDateTime::day>, nullptr},
    {"current_weekday", GetDatePart<&LocalDateTime::weekday>, nullptr},
    {"current_hour", GetDatePart<&LocalDateTime::hour>, nullptr},
    {"current_minute", GetDatePart<&LocalDateTime::minute>, nullptr},
    {"current_second", GetDatePart<&LocalDateTime::second>, nullptr},
    ReadOnly<Event<&EventContext::type>>("event_type"),
    ReadOnly<Event<&EventContext::number>>("event_number"),
    ReadOnly<Event<&EventContext::object>>("event_object"),
    ReadOnly<Event<&EventContext::action>>("event_action"),
    ReadOnly<Runtime<&GameRuntime::secure_mode>>("secure_mode"),
    ReadOnly<GameField<&Game::debug_mode>>("debug_mode"),
    {"error_occurred", GetErrorOccurred, SetErrorOccurred},
    {"error_last", GetErrorLast, SetErrorLast},
    {"quilvane_version", GetVersion, nullptr},
};

}  // namespace

// Hands the whole variable table to the registry in one call.
void RegisterGameVariables(BuiltinVariableRegistry& registry) { registry.RegisterTable(kGameVariables); }

}  // namespace qv
