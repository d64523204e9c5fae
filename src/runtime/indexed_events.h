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
    actions_ = &handler.prepared->actions;
    relative_ = a->may_be_relative && a->relative;
    // Between the instances of a pass the context is always the one around it: events
    // put back what they found.
    outer_ = game.runtime.event;
    context_ = EventContext{kind, number, handler.found_in, 0};
  }

  // The program a lone code action runs directly, or nullptr when the event takes the
  // general way.
  const ExecProgram* Program() const { return program_; }
  const CCode& Code() const { return *code_; }

  void Perform(CInstance* self) const {
    GameRuntime& rt = game_.runtime;
    ScriptEngine& engine = game_.script;
    // Saved argument slots need the general path.
    if (!program_ || engine.ArgumentsInUse() != 0) [[unlikely]]
      return PerformInGeneral(self);
    if (rt.ChangePending()) return;
    struct Scope {
      const IndexedEventRun& run;
      ~Scope() { run.Leave(); }
    } scope{*this};
    Enter();
    RValue result;
    Finish(self, engine.ExecuteReady(*self, *self, *code_, *program_, result));
  }

  // A direct run is entered and left so: the event's context, then the one around the
  // pass again.
  void Enter() const {
    game_.runtime.event = context_;
    game_.runtime.argument_relative = relative_;
  }
  void Leave() const { game_.runtime.event = outer_; }

  // Whether Finish has more to do after a run than PutBackRelative.
  bool LeftSomething(bool ok) const { return !ok || game_.script.ArgumentsInUse() != 0 || actions_->size() > 1; }
  void PutBackRelative() const { game_.runtime.argument_relative = relative_; }

  // What follows a direct run of self, which went well or not (its error is still
  // recorded).
  [[gnu::always_inline]] void Finish(CInstance* self, bool ok) const {
    GameRuntime& rt = game_.runtime;
    ScriptEngine& engine = game_.script;
    if (!ok) [[unlikely]]
      ReportRuntimeError(game_, engine.Errors().Message(), false);
    // The code's own argument values do not reach the next run.
    if (engine.ArgumentsInUse() != 0) [[unlikely]]
      engine.RestoreArguments(nullptr, 0);
    PutBackRelative();
    // The code may have added actions to this very event; the list goes on with them.
    if (actions_->size() > 1 && !rt.ChangePending()) [[unlikely]]
      RunActionListFrom(game_, self, self, *handler_.prepared, 1);
  }

  void PerformInGeneral(CInstance* self) const { PerformIndexedEventInGeneral(game_, self, handler_, kind_, number_); }

 private:
  Game& game_;
  const IndexedHandler& handler_;
  int32_t kind_;
  int32_t number_;
  const CCode* code_ = nullptr;
  const ExecProgram* program_ = nullptr;
  const std::vector<PreparedAction>* actions_ = nullptr;
  bool relative_ = false;
  EventContext outer_;
  EventContext context_;
};

// The instances of one handler's pass that run its event: those of its object's list
// (unmarked and active) that `wanted` picks, while no change is pending. An instance of
// another object by now, or any once the index was rebuilt, runs whatever event its
// object has instead, here.
template <Lookahead kAhead, class Wanted>
class IndexedPassWalk {
 public:
  IndexedPassWalk(Game& game, const IndexedHandler& handler, int32_t kind, int32_t number, uint64_t version,
                  Wanted& wanted)
      : game_(game), walk_(game.runtime, handler.object), object_(handler.object), kind_(kind), number_(number),
        version_(version), wanted_(wanted) {}

  CInstance* Next() {
    GameRuntime& rt = game_.runtime;
    while (CInstance* inst = walk_.Next()) {
      if (rt.ChangePending()) return nullptr;
      if (!wanted_(inst)) continue;
      if (inst->object_index == object_ && rt.event_index.Version() == version_) [[likely]]
        return inst;
      PerformEvent(game_, inst, inst, kind_, number_);
    }
    return nullptr;
  }

 private:
  Game& game_;
  InstanceWalk<InstanceList::kObject, kAhead> walk_;
  int32_t object_;
  int32_t kind_;
  int32_t number_;
  uint64_t version_;
  Wanted& wanted_;
};

// One handler's pass when its event is a lone code action: the engine runs the code for
// instance after instance the walk gives, as IndexedEventRun::Perform would run it for
// each; with saved argument slots an instance takes the general path instead.
template <Lookahead kAhead, class Wanted>
class DirectEventPass final : public InstanceFeed {
 public:
  DirectEventPass(Game& game, const IndexedEventRun& run, const IndexedPassWalk<kAhead, Wanted>& walk)
      : game_(game), run_(run), walk_(walk) {}

  void Run() {
    // An error thrown out of a run or of what follows it leaves the context as the
    // event's own scope would.
    struct Restore {
      const IndexedEventRun& run;
      ~Restore() { run.Leave(); }
    } restore{run_};
    game_.script.ExecuteEach(run_.Code(), *run_.Program(), *this);
  }

  ScriptInstance* Next(bool last_ok) override {
    if (last_) [[likely]] {
      // Mostly the run went well and left nothing behind: the context goes back at once.
      if (run_.LeftSomething(last_ok)) [[unlikely]] {
        AfterRun(last_ok);
      } else {
        run_.PutBackRelative();
        run_.Leave();
      }
      last_ = nullptr;
    }
    while (CInstance* inst = walk_.Next()) {
      if (game_.script.ArgumentsInUse() != 0) [[unlikely]] {
        run_.PerformInGeneral(inst);
        continue;
      }
      run_.Enter();
      last_ = inst;
      return inst;
    }
    return nullptr;
  }

 private:
  [[gnu::noinline]] void AfterRun(bool ok) {
    run_.Finish(last_, ok);
    run_.Leave();
  }

  Game& game_;
  const IndexedEventRun run_;
  IndexedPassWalk<kAhead, Wanted> walk_;
  CInstance* last_ = nullptr;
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
    const IndexedEventRun run(game, h, kind, number);
    IndexedPassWalk<kAhead, Wanted> walk(game, h, kind, number, version, wanted);
    if (run.Program()) {
      DirectEventPass<kAhead, Wanted>(game, run, walk).Run();
      continue;
    }
    while (CInstance* inst = walk.Next()) run.Perform(inst);
  }
}

}  // namespace qv
