#pragma once
// The passes of the step that run one event on every instance that has it: objects
// come from the event index, so objects without the event cost nothing.
#include <cstdint>
#include <vector>

#include "runtime/actions.h"
#include "runtime/error_report.h"
#include "runtime/event_index.h"
#include "runtime/events.h"
#include "runtime/game.h"
#include "runtime/instance_walks.h"
#include "runtime/prepared_action.h"
#include "script/ccode.h"

namespace qv {

// One handler's event run on instance after instance of a pass, as PerformIndexedEvent
// runs it. Whether the event is a lone code action for self is decided once: such an
// event runs its program directly. The decision holds while the index's version does
// (every change of an object's events rebuilds the index), which the pass checks.
class IndexedEventRun {
 public:
  IndexedEventRun(Game& game, const IndexedHandler& handler, int32_t kind, int32_t number)
      : game_(game), handler_(handler), kind_(kind), number_(number) {
    const PreparedAction* a = handler.prepared ? handler.prepared->LoneCodeForSelf() : nullptr;
    if (!a) return;
    code_ = a->code.get();
    program_ = code_->ReadyProgram();
    relative_ = a->may_be_relative && a->relative;
    // Between the instances of a pass the context is always the one around it: events
    // put back what they found.
    outer_ = game.runtime.event;
    context_ = EventContext{kind, number, handler.found_in, 0};
  }

  void Perform(CInstance* self) const {
    GameRuntime& rt = game_.runtime;
    ScriptEngine& engine = game_.script;
    // Saved argument slots need the general path.
    if (!program_ || engine.ArgumentsInUse() != 0) [[unlikely]]
      return PerformIndexedEventInGeneral(game_, self, handler_, kind_, number_);
    if (rt.ChangePending()) return;
    struct Scope {
      GameRuntime& rt;
      const EventContext& outer;
      ~Scope() { rt.event = outer; }
    } scope{rt, outer_};
    rt.event = context_;
    rt.argument_relative = relative_;
    RValue result;
    if (!engine.ExecuteReady(*self, *self, *code_, *program_, result)) [[unlikely]]
      ReportRuntimeError(game_, engine.Errors().Message(), false);
    // The code's own argument values do not reach the next run.
    if (engine.ArgumentsInUse() != 0) [[unlikely]]
      engine.RestoreArguments(nullptr, 0);
    rt.argument_relative = relative_;
    // The code may have added actions to this very event; the list goes on with them.
    if (handler_.prepared->actions.size() > 1 && !rt.ChangePending()) [[unlikely]]
      RunActionListFrom(game_, self, self, *handler_.prepared, 1);
  }

 private:
  Game& game_;
  const IndexedHandler& handler_;
  int32_t kind_;
  int32_t number_;
  const CCode* code_ = nullptr;
  const ExecProgram* program_ = nullptr;
  bool relative_ = false;
  EventContext outer_;
  EventContext context_;
};

// The instances of one object's list as WalkInstances<kObject> visits them (unmarked
// and active ones), one at a time.
template <Lookahead kAhead>
class ObjectListWalk {
 public:
  ObjectListWalk(GameRuntime& rt, int32_t object)
      : rt_(rt), room_(rt.current), object_(object), list_(room_ ? &room_->ObjectList(object) : nullptr),
        moved_(room_ ? room_->ListsMoved() : 0), bound_(list_ ? list_->size() : 0) {}

  CInstance* Next() {
    while (i_ < bound_) {
      if (rt_.current != room_) return nullptr;
      if (room_->ListsMoved() != moved_) [[unlikely]] {
        list_ = &room_->ObjectList(object_);
        moved_ = room_->ListsMoved();
      }
      const std::vector<CInstance*>& list = *list_;
      const size_t n = list.size();
      const size_t i = i_++;
      if (i >= n) return nullptr;
      CInstance* inst = list[i];
      if constexpr (kAhead == Lookahead::kEventRuns) {
        if (i + 2 < n) list[i + 2]->PrefetchForEvent();
        if (i + 1 < n) list[i + 1]->locals.Prefetch();
      }
      if (!inst->inactive && !inst->marked) return inst;
    }
    return nullptr;
  }

 private:
  GameRuntime& rt_;
  RuntimeRoom* room_;
  int32_t object_;
  // The list, read again when the lists move.
  const std::vector<CInstance*>* list_;
  uint64_t moved_;
  size_t bound_;
  size_t i_ = 0;
};

// One handler's pass when its event is a lone code action: the engine runs the code for
// instance after instance that this feed picks, as IndexedEventRun::Perform would run it
// for each; the instances it does not run directly (another object by now, a rebuilt
// index, saved argument slots) take the paths Perform and the walk take.
template <Lookahead kAhead, class Wanted>
class DirectEventPass final : public InstanceFeed {
 public:
  DirectEventPass(Game& game, const IndexedHandler& handler, int32_t kind, int32_t number, uint64_t version,
                  const PreparedAction& action, Wanted& wanted)
      : game_(game), rt_(game.runtime), handler_(handler), kind_(kind), number_(number), version_(version),
        actions_(handler.prepared->actions), relative_(action.may_be_relative && action.relative), wanted_(wanted),
        walk_(game.runtime, handler.object),
        outer_(game.runtime.event), context_{kind, number, handler.found_in, 0} {}

  void Run(const CCode& code, const ExecProgram& program) {
    // An error thrown out of a run or of what follows it leaves the context as the
    // event's own scope would.
    struct Restore {
      GameRuntime& rt;
      const EventContext& outer;
      ~Restore() { rt.event = outer; }
    } restore{rt_, outer_};
    game_.script.ExecuteEach(code, program, *this);
  }

  ScriptInstance* Next(bool last_ok) override {
    if (last_) [[likely]] {
      // Mostly the run went well and left nothing behind: the context goes back at once.
      if (!last_ok || game_.script.ArgumentsInUse() != 0 || actions_.size() > 1) [[unlikely]] {
        AfterRun(last_ok);
      } else {
        rt_.argument_relative = relative_;
        rt_.event = outer_;
      }
      last_ = nullptr;
    }
    while (CInstance* inst = walk_.Next()) {
      if (rt_.ChangePending()) return nullptr;
      if (!wanted_(inst)) continue;
      if (inst->object_index != handler_.object || rt_.event_index.Version() != version_) [[unlikely]] {
        PerformEvent(game_, inst, inst, kind_, number_);
        continue;
      }
      if (game_.script.ArgumentsInUse() != 0) [[unlikely]] {
        PerformIndexedEventInGeneral(game_, inst, handler_, kind_, number_);
        continue;
      }
      rt_.event = context_;
      rt_.argument_relative = relative_;
      last_ = inst;
      return inst;
    }
    return nullptr;
  }

 private:
  [[gnu::noinline]] void AfterRun(bool ok) {
    ScriptEngine& engine = game_.script;
    if (!ok) ReportRuntimeError(game_, engine.Errors().Message(), false);
    // The code's own argument values do not reach the next run.
    if (engine.ArgumentsInUse() != 0) engine.RestoreArguments(nullptr, 0);
    rt_.argument_relative = relative_;
    // The code may have added actions to this very event; the list goes on with them.
    if (actions_.size() > 1 && !rt_.ChangePending()) RunActionListFrom(game_, last_, last_, *handler_.prepared, 1);
    rt_.event = outer_;
  }

  Game& game_;
  GameRuntime& rt_;
  const IndexedHandler& handler_;
  int32_t kind_;
  int32_t number_;
  uint64_t version_;
  const std::vector<PreparedAction>& actions_;
  bool relative_;
  Wanted& wanted_;
  ObjectListWalk<kAhead> walk_;
  CInstance* last_ = nullptr;
  const EventContext outer_;
  const EventContext context_;
};

// For each object with event (kind, number), its unmarked instances for which `wanted`
// holds run the event, until a change is requested. The index's lookup serves while
// neither the index nor the instance's object changed since the pass began. Passes in
// which most instances run the event look ahead; those that mostly only test do not.
template <Lookahead kAhead = Lookahead::kNone, class Wanted>
void RunIndexedEvents(Game& game, int32_t kind, int32_t number, Wanted wanted) {
  GameRuntime& rt = game.runtime;
  const uint64_t version = rt.event_index.Version();
  for (const IndexedHandler& h : rt.event_index.Handlers(kind, number)) {
    if (rt.ChangePending()) return;
    const PreparedAction* lone = h.prepared ? h.prepared->LoneCodeForSelf() : nullptr;
    const ExecProgram* program = lone ? lone->code->ReadyProgram() : nullptr;
    if (program) {
      DirectEventPass<kAhead, Wanted>(game, h, kind, number, version, *lone, wanted).Run(*lone->code, *program);
      continue;
    }
    const IndexedEventRun run(game, h, kind, number);
    WalkInstances<InstanceList::kObject, kAhead>(rt, h.object, [&](CInstance* inst) {
      if (rt.ChangePending()) return false;
      if (!wanted(inst)) return true;
      if (inst->object_index == h.object && rt.event_index.Version() == version)
        run.Perform(inst);
      else
        PerformEvent(game, inst, inst, kind, number);
      return true;
    });
  }
}

}  // namespace qv
