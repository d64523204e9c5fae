#pragma once
// What built-in functions of the runtime need from a call: the game and the calling
// instances. Outside a running game (a bare engine, --eval) there is no room, and the
// functions quietly return their default.
#include <cstdint>

#include "base/numbers.h"
#include "runtime/game.h"
#include "script/function_registry.h"

namespace qv {

struct RuntimeCall {
  Game& game;
  CInstance* self;   // nullptr when self is not a game instance
  CInstance* other;
  CallContext& call;

  double Real(int i) const { return call.args[i].Real(); }
  // Rounded and clamped to 32 bits, as instance, object and resource numbers are.
  int32_t Int(int i) const { return RoundSaturate(call.args[i].Real()); }
  bool Bool(int i) const { return call.args[i].Real() >= 0.5; }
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

// The instances a selector names: self, other, all, an object's family or one id.
// Marked instances are skipped unless `include_marked`. `f` returns false to stop.
template <class F>
void ForSelected(const RuntimeCall& rc, int32_t selector, F f, bool include_marked = false) {
  auto visit = [&](CInstance* inst) { return !inst || (!include_marked && inst->marked) || f(inst); };
  if (selector == -1) {
    visit(rc.self);
    return;
  }
  if (selector == -2) {
    visit(rc.other);
    return;
  }
  RuntimeRoom* room = rc.Room();
  if (!room) return;
  if (selector == -3) {
    const size_t bound = room->InstanceCount();
    for (size_t i = 0; i < bound && i < room->InstanceCount(); ++i)
      if (!visit(room->InstanceAt(i))) return;
  } else if (selector >= 0 && selector < 100000) {
    const size_t bound = room->FamilyList(selector).size();
    for (size_t i = 0; i < bound; ++i) {
      const auto& list = room->FamilyList(selector);
      if (i >= list.size() || !visit(list[i])) return;
    }
  } else if (selector >= 100000) {
    for (size_t i = 0; i < room->InstanceCount(); ++i) {
      CInstance* inst = room->InstanceAt(i);
      if (inst->id == selector && (include_marked || !inst->marked)) {
        f(inst);
        return;
      }
    }
  }
}

}  // namespace qv
