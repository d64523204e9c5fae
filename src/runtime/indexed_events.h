#pragma once
// The passes of the step that run one event on every instance that has it: objects
// come from the event index, so objects without the event cost nothing.
#include <cstdint>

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
