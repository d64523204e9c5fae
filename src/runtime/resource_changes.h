#pragma once
// What every resource function that changes a game's resources while it runs relies
// on. Code may be running inside what is changed (an event adding to its own object,
// a moment deleting its own time line), so nothing it may still point into is freed
// before the step ends, and compiled code is checked before anything changes.
#include <memory>
#include <string>
#include <utility>

#include "runtime/game.h"

namespace qv {

class CEvent;
struct PreparedEvent;

// Keeps `item` alive until the next step begins.
template <class T>
void Retire(Game& game, std::unique_ptr<T> item) {
  if (item) game.runtime.retired.push_back(std::shared_ptr<T>(std::move(item)));
}

// False after reporting `what` and the compiler's message (not fatal) when `text` does
// not compile as a program. Callers check before they change anything.
bool CodeCompiles(Game& game, const std::string& text, const std::string& what = "COMPILATION ERROR in code action");
// Appends a code action holding `text` (which compiles) to the event and prepares it.
void AddCodeAction(Game& game, CEvent& event, const std::string& text);
// The prepared actions of `event` become `prepared`; the old ones stay alive until the
// next step, in case they are running.
void ReplacePreparedEvent(Game& game, const CEvent& event, PreparedEvent prepared);
// `to` runs what `from` runs (an event copied into a new record).
void CopyPreparedEvent(Game& game, const CEvent& from, const CEvent& to);
// For an event record about to go: it runs nothing from now on, and a record made
// later at the same address starts with no actions.
void ForgetPreparedEvent(Game& game, const CEvent& event);

// After a change of parents or events: the event index and every run-time room's
// family lists.
void RebuildEventIndex(Game& game);
// After a sprite changed or went: the boxes of the instances of the current room.
void RefreshInstanceBoxes(Game& game);

}  // namespace qv
