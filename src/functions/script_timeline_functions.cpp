// Scripts (read only) and time lines, whose moments get code while the game runs. A
// time line that changes shape is a new record: a time line running its moments still
// walks the old one, which lives until the step ends.
#include <algorithm>

#include "functions/resource_function_tables.h"
#include "runtime/resource_call.h"

namespace qv {

namespace {

constexpr auto kScripts = &GameData::scripts;
constexpr auto kTimeLines = &GameData::timelines;

void ScriptGetText(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    const CScript* script = rc.game.data.scripts.Get(rc.ClampedInt(0));
    rc.call.result.SetString(script ? script->code : std::string());
  });
}

void TimeLineAdd(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) { AddResource<kTimeLines>(rc, "timeline", std::make_unique<CTimeLine>()); });
}

void TimeLineDelete(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    if (const CTimeLine* timeline = rc.game.data.timelines.Get(rc.ClampedInt(0)))
      for (const TimeLineMoment& moment : timeline->moments) ForgetPreparedEvent(rc.game, moment.event);
    DeleteResource<kTimeLines>(rc, "Trying to delete non-existing timeline.");
  });
}

// Puts `changed` (a copy of the time line at `index`, changed) in its place. Each of its
// moments runs what the moment of the same step ran before; the old moments run
// nothing more, though the old record lives on while a step may be walking it.
void ReplaceTimeLine(Game& game, int32_t index, std::unique_ptr<CTimeLine> changed) {
  const CTimeLine* old = game.data.timelines.Get(index);
  for (const TimeLineMoment& moment : changed->moments) {
    auto same = std::find_if(old->moments.begin(), old->moments.end(),
                             [&](const TimeLineMoment& m) { return m.time == moment.time; });
    if (same != old->moments.end()) CopyPreparedEvent(game, same->event, moment.event);
  }
  for (const TimeLineMoment& moment : old->moments) ForgetPreparedEvent(game, moment.event);
  Retire(game, game.data.timelines.Replace(index, std::move(changed)));
}

void TimeLineClear(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    int32_t index = rc.ClampedInt(0);
    if (rc.game.data.timelines.Exists(index)) ReplaceTimeLine(rc.game, index, std::make_unique<CTimeLine>());
  });
}

void MomentAdd(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    const int32_t index = rc.ClampedInt(0);
    const CTimeLine* old = rc.game.data.timelines.Get(index);
    const std::string code(rc.call.args[2].Str());
    if (!old || !CodeCompiles(rc.game, code)) return;
    const int32_t step = rc.ClampedInt(1);
    auto changed = std::make_unique<CTimeLine>(*old);
    auto& moments = changed->moments;
    auto at = std::find_if(moments.begin(), moments.end(), [&](const TimeLineMoment& m) { return m.time >= step; });
    if (at == moments.end() || at->time != step) at = moments.insert(at, TimeLineMoment{step, CEvent{}});
    CEvent& event = at->event;
    ReplaceTimeLine(rc.game, index, std::move(changed));
    AddCodeAction(rc.game, event, code);
  });
}

void MomentClear(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    const int32_t index = rc.ClampedInt(0);
    const CTimeLine* old = rc.game.data.timelines.Get(index);
    if (!old) return;
    const int32_t step = rc.ClampedInt(1);
    auto changed = std::make_unique<CTimeLine>(*old);
    std::erase_if(changed->moments, [&](const TimeLineMoment& m) { return m.time == step; });
    if (changed->moments.size() != old->moments.size()) ReplaceTimeLine(rc.game, index, std::move(changed));
  });
}

constexpr FunctionSpec kScriptTimeLineFunctions[] = {
    {"script_exists", 1, ResourceExists<kScripts>},
    {"script_get_name", 1, ResourceName<kScripts>},
    {"script_name", 1, ResourceName<kScripts>},
    {"script_get_text", 1, ScriptGetText},
    {"timeline_exists", 1, ResourceExists<kTimeLines>},
    {"timeline_get_name", 1, ResourceName<kTimeLines>},
    {"timeline_name", 1, ResourceName<kTimeLines>},
    {"timeline_add", 0, TimeLineAdd},
    {"timeline_delete", 1, TimeLineDelete},
    {"timeline_clear", 1, TimeLineClear},
    {"timeline_moment_add", 3, MomentAdd},
    {"timeline_moment_clear", 2, MomentClear},
};

}  // namespace

void RegisterScriptTimeLineFunctions(FunctionRegistry& registry) { registry.RegisterTable(kScriptTimeLineFunctions); }

}  // namespace qv
