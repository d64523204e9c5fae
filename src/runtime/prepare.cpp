/*
 * Prepares a loaded game's code in steps. User constants are defined by evaluating them in a
 * temporary instance. Trigger conditions and scripts are compiled into runtime tables where the
 * slot index is the resource index. The actions of time line moments and object events are
 * prepared with game.runtime.event set to the event in hand. Each step stops at its first failure
 * after reporting it.
 */
#include "runtime/prepare.h"

#include <cstdio>

#include "platform/platform.h"
#include "runtime/actions.h"
#include "runtime/error_report.h"
#include "runtime/game.h"
#include "script/ccode.h"
#include "script/constant_definition.h"

namespace qv {

bool DefineUserConstants(Game& game) {
  // The temporary instance gives the constant definitions a self to be evaluated against.
  CInstance temporary;
  temporary.Create(game.data, 0, 0, 0, -1);
  for (size_t i = 0; i < game.data.constant_names.size(); ++i) {
    // A name with no matching value is defined from an empty string.
    const std::string& value = i < game.data.constant_values.size() ? game.data.constant_values[i] : std::string();
    std::string message;
    if (!DefineConstant(game.script, temporary, game.data.constant_names[i], value, message)) {
      // The message goes to stderr and to a dialog, and no later constants are defined.
      std::fprintf(stderr, "%s: %s\n", game.app_title.c_str(), message.c_str());
      game.platform.ShowMessage(game.app_title, message);
      return false;
    }
  }
  return true;
}

bool CompileTriggers(Game& game) {
  auto& conditions = game.runtime.trigger_conditions;
  conditions.clear();
  // The table is sized to the trigger count so that slot t is trigger t; missing triggers leave an
  // empty slot, and a negative count gives an empty table.
  conditions.resize(size_t(std::max(0, game.data.triggers.Count())));
  for (int32_t t = 0; t < game.data.triggers.Count(); ++t) {
    const CTrigger* trigger = game.data.triggers.Get(t);
    if (!trigger) continue;
    auto code = std::make_shared<CCode>(trigger->condition, true);
    if (!code->Compile(game.script)) {
      ReportError(game, "COMPILATION ERROR in condition of trigger " + trigger->name + "\r" + game.script.Errors().Message(),
                  true);
      return false;
    }
    conditions[size_t(t)] = std::move(code);
  }
  return true;
}

bool CompileScripts(Game& game) {
  std::vector<ScriptEntry>& scripts = game.script.Scripts();
  scripts.clear();
  // Every slot gets an entry, so a script's index is its resource index.
  for (int32_t i = 0; i < game.data.scripts.Count(); ++i) {
    const CScript* script = game.data.scripts.Get(i);
    ScriptEntry entry;
    entry.name = game.data.scripts.Name(i);
    if (script) entry.code = std::make_unique<CCode>(script->code, false);
    else entry.name.clear();
    scripts.push_back(std::move(entry));
  }
  // Compiling starts only once the whole table is built; the first error stops the rest.
  for (ScriptEntry& entry : scripts) {
    if (entry.code && !entry.code->Compile(game.script)) {
      ReportError(game, "COMPILATION ERROR in Script: " + entry.name + "\r" + game.script.Errors().Message(), true);
      return false;
    }
  }
  return true;
}

bool CompileTimeLineActions(Game& game) {
  for (int32_t t = 0; t < game.data.timelines.Count(); ++t) {
    const CTimeLine* timeline = game.data.timelines.Get(t);
    if (!timeline) continue;
    for (const TimeLineMoment& moment : timeline->moments) {
      // The event is set before each moment, so the moment's actions are prepared as that time
      // line event.
      game.runtime.event = {kTimeLineEventType, moment.time, t, -1};
      if (!PrepareEvent(game, moment.event)) return false;
    }
  }
  // The event is reset once every moment is prepared.
  game.runtime.event = {};
  return true;
}

bool CompileObjectActions(Game& game) {
  for (int32_t o = 0; o < game.data.objects.Count(); ++o) {
    const CObject* object = game.data.objects.Get(o);
    if (!object) continue;
    for (int32_t type = 0; type < kEventTypeCount; ++type) {
      for (const auto& [number, event] : object->events[size_t(type)]) {
        game.runtime.event = {type, number, o, -1};
        if (!PrepareEvent(game, event)) return false;
      }
    }
  }
  game.runtime.event = {};
  return true;
}

}  // namespace qv
