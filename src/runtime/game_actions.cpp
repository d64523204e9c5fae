// The functions behind the drag-and-drop actions whose subjects the runtime owns:
// motion settings, instances, rooms, alarms, time lines, score, lives and health, and
// the questions. `argument_relative` decides between setting and adding.
#include <cmath>

#include "base/random_generator.h"
#include "runtime/events.h"
#include "runtime/instance_functions.h"
#include "runtime/instance_ops.h"
#include "runtime/room_changes.h"
#include "runtime/runtime_call.h"

namespace qv {

namespace {

// Read afresh on each call, so every relative-aware action below follows whatever the runtime's
// argument_relative holds at the moment it runs.
bool Relative(const RuntimeCall& rc) { return rc.game.runtime.argument_relative; }
// The value itself, or the current value plus it when the action is relative.
double Apply(const RuntimeCall& rc, double current, double value) { return Relative(rc) ? current + value : value; }

// Compares as the question actions do: 1 smaller, 2 larger, anything else equal.
bool Compare(double a, double b, int32_t op) {
  // Equality is an exact floating-point test, so a value of 0.1 + 0.2 compared with 0.3 under any
  // operator other than 1 or 2 gives false.
  if (op == 1) return a < b;
  if (op == 2) return a > b;
  return a == b;
}

// Handler for actions that are registered but have no effect; it leaves call.result as it was.
void Nothing(CallContext&) {}

// The sprite is set before the frame, so argument 1 is the image_index the instance ends up with
// whatever SetSpriteIndex does to it.
void SetSprite(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    i.SetSpriteIndex(rc.game.data, rc.ClampedInt(0));
    i.image_index = rc.Real(1);
  });
}

// Nine directions laid out as a numeric keypad; 5 stops.
void Move(CallContext& call) {
  // Argument 0 must be exactly nine characters, each '0' or '1'; anything else reports a non-fatal
  // error and leaves the instance untouched.
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    std::string_view dirs = StringArg(rc.call, 0);
    if (dirs.size() != 9 || dirs.find_first_not_of("01") != std::string_view::npos) {
      rc.call.engine.ReportError("Wrong direction string in action_move.", false);
      return;
    }
    // An all-zero string changes nothing, not even the speed.
    if (dirs.find('1') == std::string_view::npos) return;
    // The speed is applied before a direction is drawn; when relative it is added to the current
    // speed.
    i.SetSpeed(Apply(rc, i.speed, rc.Real(1)));
    // Indexed by string position: position 0 is keypad 1 (225, down-left), position 4 is the
    // centre, position 8 is keypad 9 (45, up-right). So "000000001" always gives direction 45.
    static const double kDirection[9] = {225, 270, 315, 180, 0, 0, 135, 90, 45};
    size_t pick;
    // Draws positions uniformly from 0..8 until one marked '1' comes up, so every allowed
    // direction is equally likely; the loop ends because at least one '1' was checked above.
    do {
      pick = size_t(rc.game.random.NextBelow(9));
    } while (dirs[pick] != '1');
    // The centre position stops the instance, overriding the speed set above.
    if (pick == 4) {
      i.SetDirection(0);
      i.SetSpeed(0);
    } else {
      i.SetDirection(kDirection[pick]);
    }
  });
}

// Argument 0 is the direction and argument 1 the speed; the relative branch hands them to
// MotionAdd in the opposite order, argument 1 first.
void SetMotion(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    if (Relative(rc)) {
      i.MotionAdd(rc.Real(1), rc.Real(0));
    } else {
      i.SetDirection(rc.Real(0));
      i.SetSpeed(rc.Real(1));
    }
  });
}

// Goes through SetHspeed rather than writing the field, unlike gravity and friction below, which
// are plain field writes.
void SetHspeed(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) { i.SetHspeed(Apply(rc, i.hspeed, rc.Real(0))); });
}

void SetVspeed(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) { i.SetVspeed(Apply(rc, i.vspeed, rc.Real(0))); });
}

// Argument 0 is the gravity direction and argument 1 its amount; each is made relative on its own.
void SetGravity(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    i.gravity_direction = Apply(rc, i.gravity_direction, rc.Real(0));
    i.gravity = Apply(rc, i.gravity, rc.Real(1));
  });
}

// Friction is a plain field write, with no setter involved.
void SetFriction(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) { i.friction = Apply(rc, i.friction, rc.Real(0)); });
}

// As move_towards_point: the components give the direction (0 towards the own
// position), then the speed is set along it.
void MovePoint(CallContext& call) {
  // Relative targets are offsets from the own position. At (10,10) with target (13,14) the
  // components become (3,4), which fix the direction before the speed from argument 2 is applied.
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    const double tx = Apply(rc, i.x, rc.Real(0)), ty = Apply(rc, i.y, rc.Real(1));
    i.SetHspeed(tx - i.x);
    i.SetVspeed(ty - i.y);
    i.SetSpeed(rc.Real(2));
  });
}

// Relative coordinates are added to the current position; both go through SetPosition together.
void MoveTo(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    i.SetPosition(rc.game.data, Apply(rc, i.x, rc.Real(0)), Apply(rc, i.y, rc.Real(1)));
  });
}

// Ignores argument_relative: always returns to the recorded start position.
void MoveStart(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) { i.SetPosition(rc.game.data, i.xstart, i.ystart); });
}

// Rounds each coordinate to the nearest grid multiple; a grid size of 0 or less leaves that axis
// alone. nearbyint in the default rounding mode sends ties to even: x 48 on grid 32 gives 1.5,
// rounded to 2, so 64; x 16 gives 0.5, rounded to 0, so 0.
void Snap(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    double h = rc.Real(0), v = rc.Real(1);
    double x = h > 0 ? std::nearbyint(i.x / h) * h : i.x;
    double y = v > 0 ? std::nearbyint(i.y / v) * v : i.y;
    i.SetPosition(rc.game.data, x, y);
  });
}

// 0 horizontal, 1 vertical, 2 both: leaving one side brings the instance in at the other.
void Wrap(CallContext& call) {
  // Without a current room the action does nothing.
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    if (!rc.Room()) return;
    // Only 0 and 1 restrict the axes; 2 and any other value test both, since the checks below are
    // "not 1" and "not 0".
    int32_t dir = rc.ClampedInt(0);
    const CRoom& room = rc.Room()->settings;
    double x = i.x, y = i.y;
    double w = 0, h = 0;
    // Without a sprite the extra margin is 0 on both axes.
    if (const CSprite* s = rc.game.data.sprites.Get(i.sprite_index)) {
      w = s->width * i.image_xscale;
      h = s->height * i.image_yscale;
    }
    if (dir != 1) {
      // Only an instance both outside the room and moving further out is moved; a stationary one
      // outside stays. With room width 640 and sprite width 32, x -5 moving left becomes 667, and
      // x 640 moving right becomes -32.
      if (i.hspeed < 0 && x < 0) x += room.width + w;
      if (i.hspeed > 0 && x >= room.width) x -= room.width + w;
    }
    if (dir != 0) {
      if (i.vspeed < 0 && y < 0) y += room.height + h;
      if (i.vspeed > 0 && y >= room.height) y -= room.height + h;
    }
    // The position is written back even when neither axis changed.
    i.SetPosition(rc.game.data, x, y);
  });
}

// Negates through SetHspeed so the instance's motion setters handle the change; ReverseY does the
// same vertically.
void ReverseX(CallContext& call) {
  OnSelf(call, [](RuntimeCall&, CInstance& i) { i.SetHspeed(-i.hspeed); });
}

void ReverseY(CallContext& call) {
  OnSelf(call, [](RuntimeCall&, CInstance& i) { i.SetVspeed(-i.vspeed); });
}

// An unknown object index reports a non-fatal error and creates nothing. Relative coordinates are
// offsets from self and are applied only when there is a self; without one they are used as given.
CInstance* CreateAt(RuntimeCall& rc, int32_t object, double x, double y, bool with_motion, double speed, double dir) {
  if (!rc.game.data.objects.Exists(object)) {
    rc.call.engine.ReportError("Creating instance for non-existing object: " + std::to_string(object), false);
    return nullptr;
  }
  if (Relative(rc) && rc.self) {
    x += rc.self->x;
    y += rc.self->y;
  }
  CInstance* inst = AddInstance(rc.game, x, y, object);
  if (!inst) return nullptr;
  // Motion is set before the create event runs, so that event sees the initial motion and may
  // overwrite it.
  if (with_motion) {
    inst->SetDirection(dir);
    inst->SetSpeed(speed);
  }
  // The create event runs with the new instance as both self and other.
  PerformEvent(rc.game, inst, inst, kEventCreate, 0);
  return inst;
}

// Arguments: object, x, y; the new instance gets no motion.
void CreateObject(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { CreateAt(rc, rc.ClampedInt(0), rc.Real(1), rc.Real(2), false, 0, 0); });
}

// Arguments: object, x, y, speed, direction.
void CreateObjectMotion(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    CreateAt(rc, rc.ClampedInt(0), rc.Real(1), rc.Real(2), true, rc.Real(3), rc.Real(4));
  });
}

// Arguments 0 to 3 are candidate objects and 4 and 5 the position.
void CreateObjectRandom(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    bool any = false;
    // Without at least one existing candidate the draw below would never end, so nothing is
    // created.
    for (int k = 0; k < 4; ++k) any = any || rc.game.data.objects.Exists(rc.ClampedInt(k));
    if (!any) return;
    int32_t object;
    // Each of the four slots is drawn with equal chance until an existing object comes up, so a
    // repeated object weighs more: with candidates 5, 5, 7 and a non-existing one, 5 comes out two
    // times in three.
    do {
      object = rc.ClampedInt(int(rc.game.random.NextBelow(4)));
    } while (!rc.game.data.objects.Exists(object));
    CreateAt(rc, object, rc.Real(4), rc.Real(5), false, 0, 0);
  });
}

// Argument 0 is the new object; argument 1 is passed on as a truth value.
void ChangeObject(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { ChangeInstance(rc.game, rc.self, rc.ClampedInt(0), rc.Truth(1)); });
}

// Destroys the calling instance; the action takes no arguments.
void KillObject(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { DestroyInstance(rc.game, rc.self); });
}

// A negative frame in argument 1 keeps the current image_index; the image speed in argument 2 is
// always written.
void SpriteSet(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    i.SetSpriteIndex(rc.game.data, rc.ClampedInt(0));
    if (rc.Real(1) >= 0) i.image_index = rc.Real(1);
    i.image_speed = rc.Real(2);
  });
}

// Mirror: 0 none, 1 horizontal, 2 vertical, 3 both.
void SpriteTransform(CallContext& call) {
  // Arguments are x scale, y scale, angle and mirror. Mirror 1 or 3 negates the x scale and any
  // value of 2 or more negates the y scale, so mirror 3 with scales 2 and 1 gives -2 and -1.
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    int32_t mirror = rc.ClampedInt(3);
    i.SetImageXScale(rc.game.data, (mirror == 1 || mirror == 3) ? -rc.Real(0) : rc.Real(0));
    i.SetImageYScale(rc.game.data, (mirror >= 2) ? -rc.Real(1) : rc.Real(1));
    i.SetImageAngle(rc.game.data, rc.Real(2));
  });
}

// Argument 0 is the blend colour as an integer, argument 1 the alpha.
void SpriteColor(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    i.image_blend = rc.ClampedInt(0);
    i.image_alpha = rc.Real(1);
  });
}

// Argument 0 is the transition kind for each of these room moves.
void PreviousRoomAction(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { GotoPrevious(rc.game, rc.ClampedInt(0)); });
}
void NextRoomAction(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { GotoNext(rc.game, rc.ClampedInt(0)); });
}
// Going to the current room index with a transition restarts the room the game is in.
void CurrentRoomAction(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { GotoRoom(rc.game, rc.game.runtime.room, rc.ClampedInt(0)); });
}
// Argument 0 is the target room, argument 1 the transition.
void AnotherRoomAction(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { GotoRoom(rc.game, rc.ClampedInt(0), rc.ClampedInt(1)); });
}
// Only the first entry of the room order is checked, so an empty order gives false and a room
// missing from the order counts as having a previous one.
void IfPreviousRoom(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    const auto& order = rc.game.data.room_order;
    rc.Return(!order.empty() && order.front() != rc.game.runtime.room);
  });
}
// Mirrors the previous-room question against the last entry of the order.
void IfNextRoom(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    const auto& order = rc.game.data.room_order;
    rc.Return(!order.empty() && order.back() != rc.game.runtime.room);
  });
}

// Argument 0 is the steps, argument 1 the alarm number.
void SetAlarm(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    int32_t n = rc.ClampedInt(1);
    int32_t steps = rc.ClampedInt(0);
    // A relative set adds to the alarm only while it holds 0 or more; a negative, inactive alarm
    // is treated as absent. Alarm 10 with relative 5 gives 15; alarm -1 with relative 5 gives 5.
    if (Relative(rc) && i.GetAlarm(n) >= 0) steps += i.GetAlarm(n);
    i.SetAlarm(n, steps);
  });
}

// Always starts the time line running; its loop setting stays as it was.
void SetTimeline(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    i.timeline_index = rc.ClampedInt(0);
    i.timeline_position = rc.Real(1);
    i.timeline_running = true;
  });
}

// Time line, position, start (0 start, 1 do not), loop (0 no, 1 yes).
void TimelineSet(CallContext& call) {
  // Any start value other than 0 leaves the time line stopped, and only exactly 1 turns looping
  // on.
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    i.timeline_index = rc.ClampedInt(0);
    i.timeline_position = rc.Real(1);
    i.timeline_running = rc.ClampedInt(2) == 0;
    i.timeline_loop = rc.ClampedInt(3) == 1;
  });
}

// Start and pause keep the position; only stop also rewinds it to 0.
void TimelineStart(CallContext& call) {
  OnSelf(call, [](RuntimeCall&, CInstance& i) { i.timeline_running = true; });
}
void TimelinePause(CallContext& call) {
  OnSelf(call, [](RuntimeCall&, CInstance& i) { i.timeline_running = false; });
}
void TimelineStop(CallContext& call) {
  OnSelf(call, [](RuntimeCall&, CInstance& i) {
    i.timeline_running = false;
    i.timeline_position = 0;
  });
}
// Relative adds to the current position; the speed setter below works the same way.
void SetTimelinePosition(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) { i.timeline_position = Apply(rc, i.timeline_position, rc.Real(0)); });
}
void SetTimelineSpeed(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) { i.timeline_speed = Apply(rc, i.timeline_speed, rc.Real(0)); });
}

// Only records the request in pending_change; nothing stops here, and a later request in the same
// step replaces this one.
void EndGameAction(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { rc.game.runtime.pending_change = kEndGame; });
}
void RestartGameAction(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { rc.game.runtime.pending_change = kRestartGame; });
}
// The file name is stored alongside the pending load; a later load action before the change is
// handled overwrites both.
void LoadGameAction(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    rc.game.runtime.load_file_name = std::string(StringArg(rc.call, 0));
    rc.game.runtime.pending_change = kLoadGame;
  });
}

// Needs no runtime: any truthy argument gives 1, otherwise 0.
void If(CallContext& call) { call.result = RValue(TruthArg(call, 0) ? 1.0 : 0.0); }

// Counts the instances ForSelected visits for the object in argument 0, then compares the count
// with argument 1 using operator argument 2. For example, 3 instances, value 3 and operator 0 give
// true.
void IfNumber(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    int64_t count = 0;
    ForSelected(rc, rc.ClampedInt(0), [&](CInstance*) {
      ++count;
      return true;
    });
    rc.Return(Compare(double(count), rc.Real(1), rc.ClampedInt(2)));
  });
}

// A die of 1 side or fewer always succeeds.
void IfDice(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    double sides = rc.Real(0);
    if (sides <= 1) {
      rc.Return(1);
      return;
    }
    // The draw is over 1000 times the sides, so fractional dice work. With 6 sides the range is
    // 6000, and draws of 1000 or less succeed.
    int64_t range = RoundSaturate(1000 * sides);
    rc.Return(rc.game.random.NextBelow(range) <= 1000 ? 1 : 0);
  });
}

// Within 0.001 of a grid multiple counts as aligned, so x 64.0005 on grid 32 is aligned. A grid
// size of 0 or less never makes that axis unaligned.
void IfAligned(CallContext& call) {
  OnSelf(call, [](RuntimeCall& rc, CInstance& i) {
    double h = rc.Real(0), v = rc.Real(1);
    bool off = (h > 0 && std::fabs(i.x - std::nearbyint(i.x / h) * h) >= 0.001) ||
               (v > 0 && std::fabs(i.y - std::nearbyint(i.y / v) * v) >= 0.001);
    rc.Return(off ? 0 : 1);
  });
}

void IfVariable(CallContext& call) {
  const RValue& a = call.args[0];
  const RValue& b = call.args[1];
  if (a.Kind() != b.Kind()) {
    call.engine.ReportError("Cannot compare arguments.", false);
    return;
  }
  int32_t op = ClampedIntArg(call, 2);
  bool yes;
  // Strings compare lexicographically with the same operator codes as Compare, so "a" against "b"
  // with operator 1 is true.
  if (a.IsString()) {
    int c = a.Str().compare(b.Str());
    yes = op == 1 ? c < 0 : op == 2 ? c > 0 : c == 0;
  } else {
    yes = Compare(a.Real(), b.Real(), op);
  }
  call.result = RValue(yes ? 1.0 : 0.0);
}

// Argument 0 is the script; arguments 1 to 5 are copied into five script arguments. The script's
// result goes straight into this call's result, and the call's own self and other are passed on.
void ExecuteScript(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    RValue args[5];
    for (int k = 0; k < 5; ++k) args[k] = rc.call.args[k + 1];
    ScriptEngine& engine = rc.call.engine;
    // A failed script call is reported non-fatally with the engine's current error message.
    if (!engine.ScriptCall(rc.ClampedInt(0), rc.call.self, rc.call.other, rc.call.result, args, 5))
      engine.ReportError(engine.Errors().Message(), false);
  });
}

// Runs the same event type and number as the one now running, but for the parent of the object
// that owns it, keeping self and other. Types outside 0..kEventTypeCount-1, such as the time line
// type or -1 for none, do nothing, as does an object whose parent does not exist.
void Inherited(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    const EventContext& ev = rc.game.runtime.event;
    if (ev.type < 0 || ev.type >= kEventTypeCount) return;
    const CObject* object = rc.game.data.objects.Get(ev.object);
    if (object && rc.game.data.objects.Exists(object->parent))
      PerformEventOf(rc.game, rc.self, rc.other, object->parent, ev.type, ev.number);
  });
}

// The double result passes through RoundSaturate before landing in the int32 score.
void SetScore(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    rc.game.runtime.score = RoundSaturate(Apply(rc, rc.game.runtime.score, rc.Real(0)));
  });
}
// Argument 0 is the value compared with and argument 1 the operator; the lives and health
// questions use the same layout.
void IfScore(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { rc.Return(Compare(rc.game.runtime.score, rc.Real(0), rc.ClampedInt(1))); });
}
// No-more-lives fires only when lives go from above 0 to below 1. Lives 1 with relative -1 give 0
// and fire; going from 0 to -1, or from the initial -1 to 0, does not.
void SetLife(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    int32_t old = rc.game.runtime.lives;
    rc.game.runtime.lives = RoundSaturate(Apply(rc, old, rc.Real(0)));
    if (old > 0 && rc.game.runtime.lives < 1) PerformEventAll(rc.game, kEventOther, kOtherNoMoreLives);
  });
}
void IfLife(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { rc.Return(Compare(rc.game.runtime.lives, rc.Real(0), rc.ClampedInt(1))); });
}
// No-more-health fires only on crossing from above 0 to 0 or less. Health 5 with relative -10
// gives -5 and fires; a further drop from -5 does not.
void SetHealth(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    double old = rc.game.runtime.health;
    rc.game.runtime.health = Apply(rc, old, rc.Real(0));
    if (old > 0 && rc.game.runtime.health <= 0) PerformEventAll(rc.game, kEventOther, kOtherNoMoreHealth);
  });
}
void IfHealth(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { rc.Return(Compare(rc.game.runtime.health, rc.Real(0), rc.ClampedInt(1))); });
}

// Show score, its caption, show lives, its caption, show health, its caption.
void SetCaption(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    GameRuntime& rt = rc.game.runtime;
    rt.show_score = rc.Truth(0);
    rt.score_shown_set = true;
    rt.caption_score = std::string(StringArg(rc.call, 1));
    rt.show_lives = rc.Truth(2);
    rt.caption_lives = std::string(StringArg(rc.call, 3));
    rt.show_health = rc.Truth(4);
    rt.caption_health = std::string(StringArg(rc.call, 5));
  });
}

// Each entry pairs a script-visible name with a count matching the arguments its handler reads,
// such as 6 for action_set_caption, which reads arguments 0 to 5. Entries with Nothing are
// accepted but have no effect.
constexpr FunctionSpec kActionFunctions[] = {
    {"action_path_old", 3, Nothing},
    {"action_draw_font", 1, Nothing},
    {"action_draw_font_old", 6, Nothing},
    {"action_fill_color", 1, Nothing},
    {"action_line_color", 1, Nothing},
    {"action_highscore", 0, Nothing},
    {"action_set_sprite", 2, SetSprite},
    {"action_move", 2, Move},
    {"action_set_motion", 2, SetMotion},
    {"action_set_hspeed", 1, SetHspeed},
    {"action_set_vspeed", 1, SetVspeed},
    {"action_set_gravity", 2, SetGravity},
    {"action_set_friction", 1, SetFriction},
    {"action_move_point", 3, MovePoint},
    {"action_move_to", 2, MoveTo},
    {"action_move_start", 0, MoveStart},
    {"action_snap", 2, Snap},
    {"action_wrap", 1, Wrap},
    {"action_reverse_xdir", 0, ReverseX},
    {"action_reverse_ydir", 0, ReverseY},
    {"action_create_object", 3, CreateObject},
    {"action_create_object_motion", 5, CreateObjectMotion},
    {"action_create_object_random", 6, CreateObjectRandom},
    {"action_change_object", 2, ChangeObject},
    {"action_kill_object", 0, KillObject},
    {"action_sprite_set", 3, SpriteSet},
    {"action_sprite_transform", 4, SpriteTransform},
    {"action_sprite_color", 2, SpriteColor},
    {"action_previous_room", 1, PreviousRoomAction},
    {"action_next_room", 1, NextRoomAction},
    {"action_current_room", 1, CurrentRoomAction},
    {"action_another_room", 2, AnotherRoomAction},
    {"action_if_previous_room", 0, IfPreviousRoom},
    {"action_if_next_room", 0, IfNextRoom},
    {"action_set_alarm", 2, SetAlarm},
    {"action_set_timeline", 2, SetTimeline},
    {"action_timeline_set", 4, TimelineSet},
    {"action_timeline_start", 0, TimelineStart},
    {"action_timeline_pause", 0, TimelinePause},
    {"action_timeline_stop", 0, TimelineStop},
    {"action_set_timeline_position", 1, SetTimelinePosition},
    {"action_set_timeline_speed", 1, SetTimelineSpeed},
    {"action_end_game", 0, EndGameAction},
    {"action_restart_game", 0, RestartGameAction},
    {"action_load_game", 1, LoadGameAction},
    {"action_if", 1, If},
    {"action_if_number", 3, IfNumber},
    {"action_if_dice", 1, IfDice},
    {"action_if_aligned", 2, IfAligned},
    {"action_execute_script", 6, ExecuteScript},
    {"action_inherited", 0, Inherited},
    {"action_if_variable", 3, IfVariable},
    {"action_set_score", 1, SetScore},
    {"action_if_score", 2, IfScore},
    {"action_set_life", 1, SetLife},
    {"action_if_life", 2, IfLife},
    {"action_set_health", 1, SetHealth},
    {"action_if_health", 2, IfHealth},
    {"action_set_caption", 6, SetCaption},
};

}  // namespace

// Hands the whole action table to the registry in one call.
void RegisterActionFunctions(FunctionRegistry& registry) { registry.RegisterTable(kActionFunctions); }

}  // namespace qv
