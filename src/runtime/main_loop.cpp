/*
 * Runs the game one step at a time at the room's speed. RunMainLoop starts the game if it is not
 * running. Each pass then lets an input relay act, calls Step, sleeps out the rest of the time
 * slot and presents the frame. Finally it carries out the end, restart, load or room change that
 * the step asked for through pending_change. Step runs its stages in a fixed order and returns
 * early as soon as a change is pending or the room is no longer the one it began in. Only a
 * complete step removes marked instances, sorts, draws, scrolls backgrounds, animates and counts
 * the step.
 */
#include "runtime/main_loop.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "platform/platform.h"
#include "runtime/collision_stage.h"
#include "runtime/error_report.h"
#include "runtime/events.h"
#include "runtime/game.h"
#include "runtime/indexed_events.h"
#include "runtime/input_events.h"
#include "runtime/input_stage.h"
#include "runtime/instance_walks.h"
#include "runtime/motion.h"
#include "runtime/room_changes.h"
#include "runtime/save_game.h"
#include "script/ccode.h"

namespace qv {

namespace {

template <class F>
void ForInstanceList(Game& game, bool include_marked, F f) {
  // With include_marked set, instances already marked for removal are still visited.
  WalkAllInstances(game.runtime, f, include_marked ? MarkedInstances::kVisit : MarkedInstances::kSkip);
}

void StepEvents(Game& game, int32_t moment) {
  GameRuntime& rt = game.runtime;
  // Trigger events of this moment run first, one trigger at a time in trigger order, and only for
  // instances whose condition returns a real of at least 0.5; the step event of the same moment
  // runs after all of them.
  for (int32_t t = 0; t < game.data.triggers.Count(); ++t) {
    const CTrigger* trigger = game.data.triggers.Get(t);
    // Triggers with no condition slot (their index is past trigger_conditions) or a null condition
    // are skipped.
    if (!trigger || trigger->moment != moment || size_t(t) >= rt.trigger_conditions.size()) continue;
    const CCode* condition = rt.trigger_conditions[size_t(t)].get();
    if (!condition) continue;
    RunIndexedEvents(game, kEventTrigger, t, [&](CInstance* inst) {
      RValue result;
      if (!game.script.Execute(*inst, *inst, *condition, result)) {
        // A condition that fails to run is reported and counts as false for that instance; later
        // instances and triggers still run.
        ReportError(game, "ERROR in trigger " + trigger->name + "\r\n" + game.script.Errors().Message(), false);
        return false;
      }
      return result.IsReal() && result.Real() >= 0.5;
    });
  }
  RunIndexedEvents<Lookahead::kEventRuns>(game, kEventStep, moment, [](CInstance*) { return true; });
}

// Index of the first moment at or after `position`; the count when none.
size_t FirstMomentFrom(const CTimeLine& tl, double position) {
  size_t i = 0;
  while (i < tl.moments.size() && tl.moments[i].time < position) ++i;
  return i;
}

// Index of the last moment at or before `position`; -1 when none.
int64_t LastMomentUpTo(const CTimeLine& tl, double position) {
  int64_t i = int64_t(tl.moments.size()) - 1;
  while (i >= 0 && tl.moments[size_t(i)].time > position) --i;
  return i;
}

void AdvanceTimeLine(Game& game, CInstance* inst) {
  const CTimeLine* tl = game.data.timelines.Get(inst->timeline_index);
  if (!tl || tl->moments.empty() || !inst->timeline_running || inst->timeline_speed == 0) return;
  int32_t index = inst->timeline_index;
  double speed = inst->timeline_speed;
  // Going forward runs the moments with time in [old, new): with moments at 0, 5 and 10, position
  // 4 and speed 2, from is 1 and to is 2, so only the moment at 5 runs.
  if (speed > 0) {
    size_t from = FirstMomentFrom(*tl, inst->timeline_position);
    inst->timeline_position += speed;
    size_t to = FirstMomentFrom(*tl, inst->timeline_position);
    for (size_t m = from; m < to && m < tl->moments.size(); ++m) RunMoment(game, inst, inst, index, tl->moments[m]);
    // The loop goes back to 0 only after the last moment's time is passed; the moment at 0 runs on
    // the next step, because from then starts at index 0.
    if (inst->timeline_loop && inst->timeline_position > tl->moments.back().time) inst->timeline_position = 0;
  } else {
    // Going backward runs the moments with time in (new, old], highest first: with position 6 and
    // speed -2, from is 1 (time 5) and to is 0, so only the moment at 5 runs.
    int64_t from = LastMomentUpTo(*tl, inst->timeline_position);
    inst->timeline_position += speed;
    int64_t to = LastMomentUpTo(*tl, inst->timeline_position);
    for (int64_t m = from; m > to && m >= 0; --m) RunMoment(game, inst, inst, index, tl->moments[size_t(m)]);
    if (inst->timeline_position < 0 && inst->timeline_loop) inst->timeline_position = tl->moments.back().time;
  }
}

void Alarms(Game& game) {
  for (int32_t n = 0; n < CInstance::kAlarmCount; ++n) {
    // The check both counts down and decides. A counter of 3 becomes 2, then 1, then 0 on the
    // third step, when the event runs. A counter of 0 drops to -1 without running, and negative
    // counters stay as they are.
    RunIndexedEvents(game, kEventAlarm, n, [&](CInstance* inst) {
      int32_t& counter = inst->alarm[size_t(n)];
      if (counter >= 0) --counter;
      return counter == 0;
    });
  }
}

void Motion(Game& game) {
  ForInstanceList(game, true, [&](CInstance* inst) {
    // Most instances of a crowded room stand still: with both speeds, friction and
    // gravity 0 or -0 (the sign dropped with the top bit) and no path, the move
    // would change nothing.
    const uint64_t bits = std::bit_cast<uint64_t>(inst->hspeed) | std::bit_cast<uint64_t>(inst->vspeed) |
                          std::bit_cast<uint64_t>(inst->friction) | std::bit_cast<uint64_t>(inst->gravity);
    // Any NaN or nonzero value leaves bits set after the shift, so such an instance still goes
    // through the move.
    if ((bits << 1) == 0 && inst->path_index < 0) return;
    // Without friction, gravity or a path there is nothing to work out before the move.
    const bool driven = inst->friction != 0 || inst->gravity != 0 || inst->path_index >= 0;
    // The end-of-path event runs before the move, which then uses whatever speeds friction,
    // gravity, the path and that event left.
    if (driven && AdvanceMotion(game, *inst)) PerformEvent(game, inst, inst, kEventOther, kOtherEndOfPath);
    inst->SetPosition(game.data, inst->x + inst->hspeed, inst->y + inst->vspeed);
  });
}

struct Rect {
  double left, top, right, bottom;
};

void OutsideEvents(Game& game) {
  const CRoom& room = game.runtime.current->settings;
  const double w = room.width, h = room.height;
  // Each check becomes the RunIndexedEvents predicate for one other-event number.
  auto for_event = [&](int32_t number, auto outside) { RunIndexedEvents(game, kEventOther, number, outside); };
  auto point_outside = [&](CInstance* i, const Rect& r) { return i->x < r.left || i->x > r.right || i->y < r.top || i->y > r.bottom; };
  // Outside needs the whole box beyond the room, while boundary below needs only one edge past it.
  // Instances without a mask use their position point for both events.
  for_event(kOtherOutside, [&](CInstance* i) {
    if (i->Maskless(game.data)) return point_outside(i, {0, 0, w, h});
    return i->BoxRight() < 0 || i->BoxLeft() > w || i->BoxBottom() < 0 || i->BoxTop() > h;
  });
  for_event(kOtherBoundary, [&](CInstance* i) {
    if (i->Maskless(game.data)) return point_outside(i, {0, 0, w, h});
    return i->BoxLeft() < 0 || i->BoxRight() > w || i->BoxTop() < 0 || i->BoxBottom() > h;
  });
  // View events are checked only when views are enabled, and only for visible views, each against
  // its own rectangle in room coordinates.
  if (!room.enable_views) return;
  for (int32_t v = 0; v < kRoomLayerCount; ++v) {
    const CView& view = room.views[size_t(v)];
    if (!view.visible) continue;
    Rect r{double(view.view_x), double(view.view_y), double(view.view_x) + view.view_width,
           double(view.view_y) + view.view_height};
    for_event(kOtherOutsideView0 + v, [&](CInstance* i) {
      if (i->Maskless(game.data)) return point_outside(i, r);
      return i->BoxRight() < r.left || i->BoxLeft() > r.right || i->BoxBottom() < r.top || i->BoxTop() > r.bottom;
    });
    for_event(kOtherBoundaryView0 + v, [&](CInstance* i) {
      if (i->Maskless(game.data)) return point_outside(i, r);
      return i->BoxLeft() < r.left || i->BoxRight() > r.right || i->BoxTop() < r.top || i->BoxBottom() > r.bottom;
    });
  }
}

void Animate(Game& game) {
  // Instances without a sprite end their animation every step: when no object reacts,
  // the ends need no look-up (and then no event runs that could change the index).
  const EventIndex& index = game.runtime.event_index;
  const bool any_reacts = index.Version() == 0 || !index.Objects(kEventOther, kOtherAnimationEnd).empty();
  ForInstanceList(game, false, [&](CInstance* inst) {
    inst->image_index += inst->image_speed;
    // Without a sprite there are no images, and no look-up to make.
    double count = inst->sprite_index < 0 ? 0 : inst->ImageNumber(game.data);
    // The count is whole, so the index's floor reaches it exactly when the index does.
    if (inst->image_index >= count) {
      // Subtracting the count keeps the fraction: an index of 4.5 with 4 images becomes 0.5. With
      // a count of 0, the index is unchanged and the end is met on every step where it is at least
      // 0.
      inst->image_index -= count;
      if (any_reacts) PerformEvent(game, inst, inst, kEventOther, kOtherAnimationEnd);
    }
  });
}

void HandleRunnerKeys(Game& game) {
  InputState& input = game.runtime.input;
  const GameSettings& s = game.data.settings;
  int32_t key = input.keyboard_lastkey;
  // A key is taken only when it matches and its setting is on. That clears the last key, so at
  // most one runner key acts per step, and a disabled key stays visible to the game.
  auto take = [&](int32_t k, bool enabled) {
    if (key != k || !enabled) return false;
    input.keyboard_lastkey = 0;
    return true;
  };
  if (take(112, s.f1_shows_game_information)) {
    game.screen->ShowGameInformation(game);
    // Input is cleared after the information screen, so key states from while it was shown are
    // dropped.
    input.Clear();
  } else if (take(27, s.esc_ends_game)) {
    // This only requests the end; CarryOutPendingChange acts on it after the step.
    game.runtime.pending_change = kEndGame;
  } else if (take(115, s.f4_switches_full_screen)) {
    game.screen->ToggleFullScreen(game);
  } else if (take(116, s.f5_saves_f6_loads)) {
    std::string problem = SaveGame(game, RunnerKeySaveFile(game));
    if (!problem.empty()) ReportError(game, problem, false);
  } else if (take(117, s.f5_saves_f6_loads)) {
    LoadGame(game, RunnerKeySaveFile(game));
  } else if (take(120, s.f9_takes_screenshot)) {
    game.screen->TakeScreenshot(game);
  }
}

// Carries out the change requested during the step; false when the game ends.
bool CarryOutPendingChange(Game& game) {
  GameRuntime& rt = game.runtime;
  int32_t change = rt.pending_change;
  if (change == kNoChange) return true;
  if (change == kEndGame || change == kErrorEnd) {
    rt.running = false;
    return false;
  }
  // Restart ends the game and starts it again. The game stops only when the new start fails and
  // leaves an error end pending.
  if (change == kRestartGame) {
    EndGame(game);
    rt.pending_change = kNoChange;
    if (!StartGame(game) && rt.pending_change == kErrorEnd) rt.running = false;
    return rt.running;
  }
  if (change == kLoadGame) {
    // The request is cleared and input emptied before the load runs.
    rt.pending_change = kNoChange;
    rt.input.Clear();
    LoadGame(game, rt.load_file_name);
    return true;
  }
  // Any other value is taken as a room: the current one is left before the new one is entered.
  LeaveRoom(game, false);
  EnterRoom(game, change, false);
  return true;
}

// Savestates asked for on the command line, once `steps_run` steps have passed.
void WriteRequestedSaves(Game& game, int64_t steps_run) {
  auto& requests = game.options.saves;
  // Every request whose step has been reached is written and then erased, even when the save fails
  // and only prints a message, so each request is tried once.
  for (auto it = requests.begin(); it != requests.end();) {
    if (it->step > steps_run) {
      ++it;
      continue;
    }
    std::string problem = SaveGame(game, it->file, true);
    if (!problem.empty())
      std::fprintf(stderr, "qvrun: --save-at %lld: %s\n", static_cast<long long>(it->step), problem.c_str());
    it = requests.erase(it);
  }
}

}  // namespace

void Step(Game& game) {
  GameRuntime& rt = game.runtime;
  rt.retired.clear();
  if (!rt.current) return;
  // The whole step is skipped while the window is inactive and freezing is on, so the step counter
  // does not advance.
  if (game.data.settings.freeze_when_focus_lost && !game.platform.WindowActive()) return;
  HandleRunnerKeys(game);
  // F6 may have loaded another room.
  RuntimeRoom* room = rt.current;
  if (!room) return;
  if (!game.platform.WindowActive()) rt.input.Clear();
  // The previous position is recorded for every instance, marked ones included, before any event
  // can move them.
  ForInstanceList(game, true, [&](CInstance* inst) {
    inst->xprevious = inst->x;
    inst->yprevious = inst->y;
    inst->SetPathPositionPrevious(inst->path_position);
  });
  // Each stage below runs only if the one before left no change pending and kept the same room.
  auto stop = [&] { return rt.ChangePending() || rt.current != room; };
  StepEvents(game, kStepBegin);
  if (stop()) return;
  // Without time lines no instance has one to advance, and the pass would only touch them all.
  if (game.data.timelines.Count() > 0)
    ForInstanceList(game, false, [&](CInstance* inst) { AdvanceTimeLine(game, inst); });
  if (stop()) return;
  Alarms(game);
  if (stop()) return;
  KeyboardEvents(game);
  if (stop()) return;
  JoystickEvents(game);
  if (stop()) return;
  MouseEvents(game);
  if (stop()) return;
  StepEvents(game, kStepNormal);
  if (stop()) return;
  Motion(game);
  if (stop()) return;
  OutsideEvents(game);
  if (stop()) return;
  CollisionEvents(game);
  if (stop()) return;
  StepEvents(game, kStepEnd);
  if (stop()) return;
  game.particle_stage->Advance(game);
  // Removal happens only in a step that got this far; after an early return, marked instances wait
  // for the next complete step.
  room->RemoveMarked(game.data, rt.instance_marks);
  // Drawing orders the instance list by depth; every pass of the next step follows it.
  room->SortByDepth(rt.depth_writes);
  if (rt.automatic_draw) game.screen->Draw(game);
  // Backgrounds scroll after drawing, so the frame shows them where they stood before this step.
  for (CBack& back : room->settings.backgrounds) {
    back.x += back.horizontal_speed;
    back.y += back.vertical_speed;
  }
  Animate(game);
  // Only a step that ran every stage is counted.
  ++rt.step_counter;
  if (game.debug_monitor) game.debug_monitor->StepEnded(game);
  rt.input.EndStep();
}

// One pass with no waiting: messages, a step, presenting unless a change is pending, the change,
// then messages again.
void SingleStep(Game& game) {
  ProcessWindowMessages(game);
  Step(game);
  if (!game.runtime.ChangePending() && game.runtime.automatic_draw) game.screen->Present(game);
  CarryOutPendingChange(game);
  ProcessWindowMessages(game);
}

void RunMainLoop(Game& game) {
  GameRuntime& rt = game.runtime;
  // A game that is already running, as after a pause, is resumed without calling StartGame.
  if (!rt.running) {
    rt.running = true;
    if (!StartGame(game)) {
      rt.running = false;
      return;
    }
  }
  rt.paused = false;
  Platform& platform = game.platform;
  int64_t last = platform.MicroTime();
  int64_t second_mark = last;
  int32_t frames = 0;
  rt.fps = 0;
  int64_t steps_run = 0;
  ProcessWindowMessages(game);
  // A load file given in the options is loaded once, before the first step.
  if (!game.options.load_file.empty()) {
    rt.input.Clear();
    LoadGame(game, game.options.load_file);
    game.options.load_file.clear();
  }
  // Requests for step 0 are written before any step runs.
  WriteRequestedSaves(game, steps_run);
  while (rt.running && !rt.paused) {
    try {
      const int64_t step = steps_run + 1;
      rt.input_step = step;
      if (game.input_relay) {
        game.input_relay->BeforeStep(platform, step);
        ProcessWindowMessages(game);
      }
      rt.input_step = step + 1;
      // The step is skipped on a pass that begins with a change still pending.
      if (rt.pending_change == kNoChange) Step(game);
      int64_t now = platform.MicroTime();
      // If the clock went back, the reference is moved to now, so the wait stays at most one slot.
      if (now < last) last = now;
      // The speed is at least 1, and is written back to the room, or 30 with no room, so the
      // division below never divides by zero.
      int32_t speed = rt.current ? std::max(1, rt.current->settings.speed) : 30;
      if (rt.current) rt.current->settings.speed = speed;
      // The wait is the slot length minus the time since the last slot ended: at speed 30 the slot
      // is 33333 µs, so 10000 µs past last leaves a wait of 23333.
      int64_t wait = std::clamp<int64_t>(1000000 / speed - (now - last), 0, 1000000);
      platform.SleepMicros(wait);
      ProcessWindowMessages(game);
      // Last becomes the planned end of this slot rather than the wake-up time, so a late wake-up
      // shortens the next wait.
      last = now + wait;
      if (last < second_mark) second_mark = last;
      // fps takes the number of frames counted since last crossed a whole-second boundary.
      if (last / 1000000 > second_mark / 1000000) {
        rt.fps = frames;
        frames = 0;
        second_mark = last;
      }
      ++frames;
      if (!rt.ChangePending() && rt.automatic_draw) game.screen->Present(game);
      if (!CarryOutPendingChange(game)) break;
      ProcessWindowMessages(game);
      ++steps_run;
      WriteRequestedSaves(game, steps_run);
      // A negative max_steps means no limit.
      if (game.options.max_steps >= 0 && steps_run >= game.options.max_steps) {
        rt.running = false;
        break;
      }
    } catch (const ScriptFault&) {
      throw;  // the unexpected-error path ends the program
    } catch (const std::exception&) {
      // A failing pass is skipped; the game goes on with the next one.
    }
  }
  // A pause leaves running true, so the game is not ended here and the next call resumes it.
  if (!rt.running) {
    EndGame(game);
  }
}

}  // namespace qv
