#pragma once
// What built-in functions of the runtime need from a call: the game and the calling
// instances. Outside a running game (a bare engine, --eval) there is no room, and the
// functions quietly return their default.
#include <cstdint>

#include "runtime/game.h"
#include "runtime/instance_walks.h"
#include "script/call_arguments.h"
#include "script/function_registry.h"

namespace qv {

struct RuntimeCall {
  Game& game;
  CInstance* self;   // nullptr when self is not a game instance
  CInstance* other;
  CallContext& call;

  // The readers of script/call_arguments.h for this call.
  double Real(int i) const { return RealArg(call, i); }
  int32_t ClampedInt(int i) const { return ClampedIntArg(call, i); }
  bool Truth(int i) const { return TruthArg(call, i); }
  void Return(double v) const { call.result.SetReal(v); }
  RuntimeRoom* Room() const { return game.runtime.current; }
};

// Calls `body` with the runtime view of the call when the engine serves a game.
template <class F>
void WithRuntime(CallContext& call, F body) {
  Game* game = call.game;
  if (!game) return;
  RuntimeCall rc{*game, AsGameInstance(call.self), AsGameInstance(call.other), call};
  body(rc);
}

// Calls `body` with the runtime view and the caller's own instance; without one the
// result stays 0.
template <class F>
void OnSelf(CallContext& call, F body) {
  WithRuntime(call, [&](RuntimeCall& rc) {
    if (rc.self) body(rc, *rc.self);
  });
}

// The instances a selector names: self, other, all, an object's family or one id.
// Marked instances are skipped unless `include_marked`. `f` returns false to stop.
template <class F>
void ForSelected(const RuntimeCall& rc, int32_t selector, F f, bool include_marked = false) {
  const MarkedInstances marked = include_marked ? MarkedInstances::kVisit : MarkedInstances::kSkip;
  GameRuntime& rt = rc.game.runtime;
  if (selector == sel::kSelf || selector == sel::kOther) {
    CInstance* inst = selector == sel::kSelf ? rc.self : rc.other;
    if (inst && (include_marked || !inst->marked)) f(inst);
  } else if (selector == sel::kAll) {
    WalkAllInstances(rt, f, marked);
  } else if (selector >= 0 && selector < sel::kFirstInstanceId) {
    WalkInstances<InstanceList::kFamily>(rt, selector, f, marked);
  } else if (selector >= sel::kFirstInstanceId && !include_marked && rt.current && rt.current->IdsUnique()) {
    // The walk below would find just this one, if it is active.
    CInstance* inst = rt.current->FindActive(selector);
    if (inst && !inst->inactive) f(inst);
  } else if (selector >= sel::kFirstInstanceId) {
    WalkAllInstances(rt, [&](CInstance* inst) {
      if (inst->id != selector) return true;
      f(inst);
      return false;
    }, marked);
  }
}

}  // namespace qv
