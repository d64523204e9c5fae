/*
 * Carries out the shared steps of run-time resource changes: it checks code before it is added,
 * swaps an event's prepared actions and rebuilds the event index. Each time, the old object is
 * parked in game.runtime.retired rather than freed, so code still running inside it reads live
 * memory until the step ends. AddCodeAction, CopyPreparedEvent and ForgetPreparedEvent all go
 * through ReplacePreparedEvent, so every change to prepared_events takes the same retiring path.
 */
#include "runtime/resource_changes.h"

#include "resources/action.h"
#include "resources/event.h"
#include "runtime/actions.h"
#include "runtime/error_report.h"
#include "runtime/prepared_action.h"
#include "script/ccode.h"

namespace qv {

bool CodeCompiles(Game& game, const std::string& text, const std::string& what) {
  CCode code(text, false);
  if (code.Compile(game.script)) return true;
  // The message is read before the flag is cleared, and clearing leaves the script's error state
  // ready for the next compile.
  std::string message = what + "\r" + game.script.Errors().Message();
  game.script.Errors().ClearFlag();
  ReportRuntimeError(game, message, false);
  return false;
}

void AddCodeAction(Game& game, CEvent& event, const std::string& text) {
  CAction action = CodeAction(text);
  PreparedAction prepared;
  // When the action cannot be prepared, neither the event's action list nor its prepared list
  // changes.
  if (!PrepareAction(game, action, prepared)) return;
  PreparedEvent updated;
  auto it = game.runtime.prepared_events.find(&event);
  // The new list starts as a copy of the current prepared actions, or as empty when the event has
  // no entry, so the replacement holds the old actions plus the new one.
  if (it != game.runtime.prepared_events.end()) updated = it->second;
  updated.actions.push_back(std::move(prepared));
  event.actions.push_back(std::move(action));
  ReplacePreparedEvent(game, event, std::move(updated));
}

void ReplacePreparedEvent(Game& game, const CEvent& event, PreparedEvent prepared) {
  // operator[] makes an empty entry for an event seen for the first time; the buffer retired in
  // that case is empty.
  PreparedEvent& slot = game.runtime.prepared_events[&event];
  // A running list reads its actions through this slot: the old buffer moves out whole.
  game.runtime.retired.push_back(std::make_shared<PreparedEvent>(std::move(slot)));
  slot = std::move(prepared);
}

void CopyPreparedEvent(Game& game, const CEvent& from, const CEvent& to) {
  auto it = game.runtime.prepared_events.find(&from);
  ReplacePreparedEvent(game, to, it == game.runtime.prepared_events.end() ? PreparedEvent{} : it->second);
}

void ForgetPreparedEvent(Game& game, const CEvent& event) {
  // Only events that already have an entry are touched, and the entry stays in the map as an empty
  // PreparedEvent rather than being erased.
  if (game.runtime.prepared_events.count(&event)) ReplacePreparedEvent(game, event, PreparedEvent{});
}

void RebuildEventIndex(Game& game) {
  GameRuntime& rt = game.runtime;
  // Stages of the step walk the index's lists while events run.
  // The moved-from index keeps its version, so the new one counts on from it.
  rt.retired.push_back(std::make_shared<EventIndex>(std::move(rt.event_index)));
  rt.event_index.Build(game.data, &rt.prepared_events);
  for (const auto& room : rt.rooms)
    if (room) room->RebuildLists(game.data);
}

void RefreshInstanceBoxes(Game& game) {
  RuntimeRoom* room = game.runtime.current;
  if (!room) return;
  // Active and inactive instances both get boxes from the current sprite data; rooms other than
  // the current one are left as they are.
  for (size_t i = 0; i < room->InstanceCount(); ++i) room->InstanceAt(i)->ComputeBoundingBox(game.data);
  for (size_t i = 0; i < room->InactiveCount(); ++i) room->InactiveAt(i)->ComputeBoundingBox(game.data);
}

}  // namespace qv
